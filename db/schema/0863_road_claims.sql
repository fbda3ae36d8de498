-- Work that only one station may do at a time and that commits more than
-- once on its way (a return's corrections, each saved on its own) or holds
-- nothing a row lock could stand for (the next internal counter): a row per
-- piece of work being done, written and committed when it starts and
-- deleted when it ends (_road_claim, _road_release). A committed row is
-- what every node of a cluster sees; a named lock is its own server's only.
-- The holder is the server run (_sys_logon_run) and the connection.
CREATE TABLE IF NOT EXISTS @AUTH@._road_claims (
  name VARCHAR(100) NOT NULL PRIMARY KEY,
  holder VARCHAR(60) NOT NULL,
  taken_at DATETIME NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
