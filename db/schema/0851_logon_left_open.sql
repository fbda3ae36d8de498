-- Connections of ended sessions' accounts that the accounts' sweep left
-- open (_sys_logon_accounts): the calling connection, which its client
-- closes, is ended by the next sweep. The sweep reads the server's process
-- list only after it dropped an account or while a row stands here; a
-- MEMORY table, since a restart ends every connection. Each load leaves a
-- row for no connection (0), so that the first sweep after it also ends the
-- connections that an earlier version of the sweep left.
CREATE TABLE IF NOT EXISTS @AUTH@._logon_left_open (
  connection_id BIGINT UNSIGNED NOT NULL PRIMARY KEY
) ENGINE=MEMORY;
INSERT IGNORE INTO @AUTH@._logon_left_open (connection_id) VALUES (0);
