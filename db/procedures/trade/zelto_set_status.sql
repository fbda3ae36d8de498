CREATE OR REPLACE PROCEDURE zelto_set_status(IN p_action VARCHAR(20), IN p_table VARCHAR(64), IN p_guid VARCHAR(38),
                                             IN p_status INT, IN p4 VARCHAR(255), IN p5 VARCHAR(255),
                                             IN p6 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'SET': the status of the document (p_table "opng") or order ("zmng")
  -- whose GUID is p_guid becomes p_status. The table is one of those two,
  -- never a name taken as it comes; the last statement is the change, so the
  -- call answers the count of changed rows (0 when the record is missing or
  -- already has the status).
BEGIN
  IF p_action IS NULL OR p_action <> 'SET' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: nieznana operacja.';
  END IF;
  IF p_status IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: brak statusu.';
  END IF;
  IF p_table = 'opng' THEN
    UPDATE opng SET status = p_status WHERE GUID = p_guid;
  ELSEIF p_table = 'zmng' THEN
    UPDATE zmng SET status = p_status WHERE GUID = p_guid;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_set_status: status zmienia się tylko w opng i zmng.';
  END IF;
END
