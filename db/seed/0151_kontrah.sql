-- Counterparties: deletions are logged, so the register's refresh of changed
-- rows drops the rows deleted by any session.
CALL _sys_log_deletions('kontrah', 'GUID');

