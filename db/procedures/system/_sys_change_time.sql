CREATE OR REPLACE PROCEDURE _sys_change_time(IN p_table VARCHAR(64), IN p_column VARCHAR(64), IN p_unstamped TEXT)
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Makes the change time p_column of p_table (the column the stations'
  -- changed-row refresh reads) the server's real time of the change. Its
  -- ON UPDATE CURRENT_TIMESTAMP would follow a session's SET timestamp (any
  -- account may send it on a server without secure_timestamp), and a
  -- statement may write the column itself: a change dated back would never
  -- reach the other stations. The triggers made here write _sys_now() into
  -- it on every insert and on every update that changes a column other than
  -- it and those listed in p_unstamped (a comma-separated list of columns
  -- the server derives, whose change leaves the time as it stands) or that
  -- moves the time itself; an update that changes none of them leaves it.
  -- A TIMESTAMP column stores the instant and reads the written text in the
  -- writing session's time zone, so it takes SYSDATE() (the clock, in that
  -- zone) rather than _sys_now() (the clock in the server's zone, which a
  -- session in another zone would store hours off); any other column takes
  -- _sys_now(). Neither follows a session's SET timestamp.
  -- Run by the loader after every table is made (the list of columns is
  -- read then); the program's role does not get it.
BEGIN
  DECLARE v_table TEXT DEFAULT CONCAT('`', REPLACE(p_table, '`', '``'), '`');
  DECLARE v_stamp TEXT DEFAULT CONCAT('`', REPLACE(p_column, '`', '``'), '`');
  DECLARE v_name TEXT DEFAULT CONCAT('`', REPLACE(LEFT(p_table, 50), '`', '``'));
  DECLARE v_same TEXT;
  DECLARE v_now TEXT;
  SELECT GROUP_CONCAT(CONCAT('NEW.`', REPLACE(COLUMN_NAME, '`', '``'), '` <=> OLD.`', REPLACE(COLUMN_NAME, '`', '``'), '`')
                      ORDER BY ORDINAL_POSITION SEPARATOR ' AND ')
    INTO v_same
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME <> p_column
     AND FIND_IN_SET(COLUMN_NAME, IFNULL(p_unstamped, '')) = 0;
  SELECT IF(DATA_TYPE = 'timestamp', 'SYSDATE()', '_sys_now()') INTO v_now
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = p_table AND COLUMN_NAME = p_column;
  IF v_same IS NULL OR v_now IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej tabeli albo kolumny czasu zmiany.';
  END IF;
  SET @tarnik_trigger = CONCAT('CREATE OR REPLACE TRIGGER ', v_name, '_time_bi` BEFORE INSERT ON ', v_table,
                               ' FOR EACH ROW SET NEW.', v_stamp, ' = ', v_now);
  PREPARE st FROM @tarnik_trigger; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_trigger = CONCAT('CREATE OR REPLACE TRIGGER ', v_name, '_time_bu` BEFORE UPDATE ON ', v_table,
                               ' FOR EACH ROW IF NOT (', v_same, ' AND NEW.', v_stamp, ' <=> OLD.', v_stamp,
                               ') THEN SET NEW.', v_stamp, ' = ', v_now, '; END IF');
  PREPARE st FROM @tarnik_trigger; EXECUTE st; DEALLOCATE PREPARE st;
  SET @tarnik_trigger = NULL;
END
