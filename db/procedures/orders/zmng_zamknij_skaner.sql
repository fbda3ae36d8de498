CREATE OR REPLACE PROCEDURE zmng_zamknij_skaner(IN p_idn INT, IN p_ip VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Closes an order (status 8) found by its idn, typed or scanned, and
  -- writes its activity-log row (place 3000, action 130, "Zamknięcie
  -- zamówienia", the station's address p_ip) in one transaction with the
  -- change. Only an order that exists, is not closed yet, and that the
  -- session's person may edit (level 4 on "zmng|poziom"). Answers one row:
  -- Wynik 1 closed, 0 no such order, 2 closed already, 3 no right;
  -- Komunikat the text for the user; GUID the order's. Refused inside the
  -- caller's transaction (the close and its log row would then be the
  -- caller's to roll back) and without a logged session.
BEGIN
  DECLARE v_guid VARCHAR(38);
  DECLARE v_idn INT;
  DECLARE v_status INT;
  DECLARE v_text VARCHAR(500) DEFAULT '';
  DECLARE v_result INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  CALL _sys_own_change('Zamówienia nie zamyka się wewnątrz otwartej transakcji.');
  START TRANSACTION;
  -- The row is locked from the read to the change: two stations closing
  -- one order log one close.
  SELECT z.GUID, z.idn, z.status INTO v_guid, v_idn, v_status
    FROM @AUTH@.zmng z WHERE z.idn = p_idn LIMIT 1 FOR UPDATE;
  IF v_guid IS NULL THEN
    SET v_result = 0, v_text = CONCAT('Nie ma zamówienia o identyfikatorze ', IFNULL(p_idn, 0), '.');
  ELSEIF v_status = 8 THEN
    SET v_result = 2, v_text = CONCAT('Zamówienie o identyfikatorze ', v_idn, ' jest już zamknięte.');
  ELSEIF _sys_right_level('zmng|poziom') < 4 THEN
    SET v_result = 3,
        v_text = 'Nie masz uprawnień do zamykania zamówień.\r\nMiejsce uprawnienia:\r\n"zmng|poziom"';
  ELSE
    -- The status is the server's mark: its road is open for this write only.
    CALL _opng_mark_road(v_guid, 1);
    UPDATE @AUTH@.zmng SET status = 8 WHERE idn = v_idn;
    CALL _opng_mark_road(v_guid, 0);
    INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
      VALUES ('', '', 3000, 130, v_guid, LEFT(IFNULL(p_ip, ''), 255), 'Zamknięcie zamówienia');
    SET v_result = 1;
  END IF;
  COMMIT;
  SELECT v_result AS Wynik, v_text AS Komunikat, IFNULL(v_guid, '') AS GUID;
END
