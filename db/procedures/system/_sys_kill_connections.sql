CREATE OR REPLACE PROCEDURE _sys_kill_connections(IN p_list MEDIUMTEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Ends each connection of p_list, server connection ids separated by ",";
  -- anything that is not a plain id is passed over, and a connection that
  -- ended meanwhile is no longer there to kill.
  -- Internal: used by the logon sweep and the statements watch (not granted).
BEGIN
  DECLARE v_list MEDIUMTEXT DEFAULT p_list;
  DECLARE v_item TEXT;
  WHILE v_list IS NOT NULL AND v_list <> '' DO
    SET v_item = SUBSTRING_INDEX(v_list, ',', 1);
    SET v_list = IF(LOCATE(',', v_list) = 0, '', SUBSTRING(v_list, LOCATE(',', v_list) + 1));
    IF v_item REGEXP '^[0-9]+$' THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1094 BEGIN END;
        SET @tarnik_kill = CONCAT('KILL CONNECTION ', v_item);
        PREPARE st FROM @tarnik_kill; EXECUTE st; DEALLOCATE PREPARE st;
      END;
    END IF;
  END WHILE;
  SET @tarnik_kill = NULL;
END
