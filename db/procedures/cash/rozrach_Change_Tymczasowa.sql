CREATE OR REPLACE PROCEDURE rozrach_Change_Tymczasowa(IN p1 VARCHAR(38), IN p_guid VARCHAR(38), IN p_flag INT,
                                                      IN p4 VARCHAR(38), IN p5 VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Marks the cash document or bank line p_guid a draft awaiting approval
  -- (p_flag 1) or approves it (0). The write meets the documents' guard as
  -- any other (the kind's rights, closed periods and closed reports); the
  -- person needs the kind group's editing level (4). p1, p4 and p5 are not
  -- used.
BEGIN
  DECLARE v_rodzaj INT DEFAULT NULL;
  SELECT rodzaj INTO v_rodzaj FROM @AUTH@.opng WHERE GUID = p_guid AND deleted = 0 LIMIT 1;
  IF v_rodzaj IS NULL OR v_rodzaj NOT IN (20, 21, 22, 36, 37, 38, 63) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu kasowego lub bankowego.';
  END IF;
  CALL _sys_check_right(IF(v_rodzaj IN (20, 21, 22), 'opng|rodzaj|KS', 'opng|rodzaj|BN'), 4);
  UPDATE @AUTH@.opng SET tymczasowa = IF(IFNULL(p_flag, 0) <> 0, 1, 0) WHERE GUID = p_guid AND deleted = 0;
END
