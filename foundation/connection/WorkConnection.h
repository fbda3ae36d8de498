#pragma once
// The connection of the work object (ConnectSupport()), for code that runs
// its own statements on it.

class TSQLConnection;

// nullptr while no connection has been handed to the work object.
TSQLConnection *WorkConnection();
