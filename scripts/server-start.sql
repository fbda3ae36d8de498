-- Run by the private server at every start, before it takes any connection
-- (scripts/dbserver gives it as the server's init file): the database
-- accounts of the logged sessions of every program database
-- ("<database>_s<n>", and their statements' "<database>_q<n>") belong to the
-- run that just ended and go, so none works after a restart. A program
-- database is one with its logon schema "<database>_auth".
USE mysql;
DELETE r FROM mysql.roles_mapping r WHERE r.User REGEXP '_[sq][0-9]{1,18}$' AND EXISTS (SELECT 1 FROM information_schema.SCHEMATA s WHERE s.SCHEMA_NAME = CONCAT(REGEXP_REPLACE(r.User, '_[sq][0-9]{1,18}$', ''), '_auth'));
DELETE g FROM mysql.global_priv g WHERE g.User REGEXP '_[sq][0-9]{1,18}$' AND EXISTS (SELECT 1 FROM information_schema.SCHEMATA s WHERE s.SCHEMA_NAME = CONCAT(REGEXP_REPLACE(g.User, '_[sq][0-9]{1,18}$', ''), '_auth'));
FLUSH PRIVILEGES;
