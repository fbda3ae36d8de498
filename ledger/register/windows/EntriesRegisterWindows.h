#pragma once
// The entries register's window at node 2600: registered with the places
// at start-up (its shells are made at the first opening over the work
// connection and live as long as the registration).

void RegisterEntriesRegisterWindows();
