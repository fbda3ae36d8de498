#pragma once
// The balances windows at nodes 2610 and 2611, registered with the places
// at start-up (their shells are made at the first opening over the work
// connection and live as long as the registration).

void RegisterBalancesWindows();
