CREATE OR REPLACE PROCEDURE zmng_E_Run(IN p_action VARCHAR(30), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                       IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The steps around a record action on an order's edit copy ('before.run',
  -- '' and 'after.run'): the copy must be this session's (a copy of another
  -- open session is refused); a session without a copy of the order (a
  -- read-only view) is let through.
BEGIN
  IF IFNULL(p_action, '') NOT IN ('before.run', '', 'after.run') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zmng_E_Run: nieznana akcja.';
  END IF;
  IF EXISTS (SELECT 1 FROM @AUTH@._ng_e_copies WHERE GUID = p_guid) THEN
    CALL _ng_e_own(p_guid, 'OWN');
  END IF;
END
