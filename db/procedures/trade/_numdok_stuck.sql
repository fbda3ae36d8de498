CREATE OR REPLACE FUNCTION _numdok_stuck()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether another open transaction has stopped going on: a prepared XA
  -- branch whose connection is gone (of any database: a branch names none),
  -- or a transaction of a connection of this database (DATABASE() is the
  -- routine's own) sitting idle for two seconds or more. A save holds its
  -- numbers for the moments between its statements only; a number held past
  -- a moment while such a transaction is open is passed over rather than
  -- waited for (_numdok_take). Another database's idle sessions on the same
  -- server hold none of these numbers; a holder working from another
  -- database is waited for up to the lock wait, as one still at work.
  -- Internal: used by the numbering routines only (not granted).
BEGIN
  RETURN EXISTS (SELECT 1
                   FROM information_schema.INNODB_TRX t
                   LEFT JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id
                  WHERE t.trx_mysql_thread_id <> CONNECTION_ID()
                    AND (t.trx_mysql_thread_id = 0 OR p.ID IS NULL
                         OR (p.COMMAND = 'Sleep' AND p.TIME >= 2 AND p.DB = DATABASE())));
END
