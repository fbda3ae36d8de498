CREATE OR REPLACE PROCEDURE _sys_deleted_rows_purge(IN p_days INT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Forgets the deletions older than the given days (0 or NULL: all of them,
  -- as after a TRUNCATE, which fires no trigger); the tables' logs are then
  -- complete only since that time, so a register whose rows are older reads
  -- them whole again.
BEGIN
  DECLARE v_since TIMESTAMP DEFAULT IF(p_days IS NULL OR p_days <= 0, NOW(), NOW() - INTERVAL p_days DAY);
  DELETE FROM sys_deleted_rows WHERE deleted_at < v_since;
  UPDATE sys_deleted_rows_tables SET kept_since = GREATEST(kept_since, v_since);
END
