-- The accounts that own the database (the loader's and the server
-- administrator's: they hold the program's role with its admin option or
-- made it). Routines reached from triggers ask this table, not
-- mysql.roles_mapping: every table a routine names is locked when its
-- statement starts, and a system table in a transaction makes the caller's
-- later SAVEPOINT fail ("doesn't support SAVEPOINT"). The loader enters
-- itself; _sys_logon_limits adds the role's admin-option holders at every
-- sweep. Not granted to the program's role.
CREATE TABLE IF NOT EXISTS @AUTH@._sys_owner_accounts (
  User VARCHAR(128) NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

INSERT IGNORE INTO @AUTH@._sys_owner_accounts (User) VALUES (SUBSTRING_INDEX(USER(), '@', 1));
