CREATE OR REPLACE FUNCTION _numdok_stuck()
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- Whether another open transaction of the server has stopped going on:
  -- a prepared XA branch whose connection is gone, or a transaction whose
  -- connection sits idle for two seconds or more. A save holds its numbers
  -- for the moments between its statements only; a number held past a
  -- moment while such a transaction is open is passed over rather than
  -- waited for (_numdok_take).
  -- Internal: used by the numbering routines only (not granted).
BEGIN
  RETURN EXISTS (SELECT 1
                   FROM information_schema.INNODB_TRX t
                   LEFT JOIN information_schema.PROCESSLIST p ON p.ID = t.trx_mysql_thread_id
                  WHERE t.trx_mysql_thread_id <> CONNECTION_ID()
                    AND (t.trx_mysql_thread_id = 0 OR p.ID IS NULL OR (p.COMMAND = 'Sleep' AND p.TIME >= 2)));
END
