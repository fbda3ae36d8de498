CREATE OR REPLACE PROCEDURE _sys_log_deletions(IN p_table VARCHAR(64), IN p_key VARCHAR(64))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Makes the table write the key of every row deleted from it, and the old
  -- key of a row whose key changes, into sys_deleted_rows, and registers the
  -- table with its key column. Run by the loader after making the table, or
  -- by an administrator; the program's role does not get it. Running it
  -- again changes nothing but the triggers' text (the log stays complete
  -- while the key column stays the same).
BEGIN
  DECLARE v_table TEXT DEFAULT CONCAT('`', REPLACE(p_table, '`', '``'), '`');
  DECLARE v_key TEXT DEFAULT CONCAT('`', REPLACE(p_key, '`', '``'), '`');
  DECLARE v_auth TEXT DEFAULT CONCAT('`', REPLACE(CONCAT(DATABASE(), '_auth'), '`', '``'), '`');
  -- The log is written through its view in the logon schema, where no
  -- temporary table can take the row in its place (9999_guarded_views.sql),
  -- and the time is the server's clock, which a session's SET timestamp does
  -- not move (a deletion dated back would escape the registers' refresh).
  DECLARE v_insert TEXT DEFAULT CONCAT('INSERT INTO ', v_auth, '.sys_deleted_rows (table_name, key_value, deleted_at) ',
                                       'VALUES (', QUOTE(p_table), ', OLD.', v_key, ', SYSDATE())');
  DECLARE v_trigger TEXT DEFAULT CONCAT('`', REPLACE(LEFT(p_table, 52), '`', '``'));

  SET @tarnik_trigger = CONCAT('CREATE OR REPLACE TRIGGER ', v_trigger, '_del_log` AFTER DELETE ON ', v_table,
                               ' FOR EACH ROW ', v_insert);
  PREPARE st FROM @tarnik_trigger; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_trigger = CONCAT('CREATE OR REPLACE TRIGGER ', v_trigger, '_key_log` AFTER UPDATE ON ', v_table,
                               ' FOR EACH ROW IF NOT (OLD.', v_key, ' <=> NEW.', v_key, ') THEN ', v_insert,
                               '; END IF');
  PREPARE st FROM @tarnik_trigger; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_trigger = NULL;
  -- A new key column starts the log anew.
  INSERT INTO sys_deleted_rows_tables (table_name, key_column, kept_since) VALUES (p_table, p_key, SYSDATE())
    ON DUPLICATE KEY UPDATE kept_since = IF(key_column = VALUES(key_column), kept_since, SYSDATE()),
                            key_column = VALUES(key_column);
END
