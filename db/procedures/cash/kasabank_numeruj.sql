CREATE OR REPLACE PROCEDURE kasabank_numeruj(IN p_guid VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of a cash document being saved (KP or KW of this
  -- transaction without its number), drawn by the server from its kind's
  -- series of its cash desk (opng_number_draw, which checks the session may
  -- issue the kind in its period) and written into nrdokkas. Refused inside
  -- no transaction: the number belongs to the save that holds the document.
  -- A document that has its number, an opening balance or another kind
  -- takes none. Answers one row: Nr, the counter, and Numer, the number
  -- written ('' when none was due).
BEGIN
  DECLARE v_idn, v_rodzaj, v_kasa, v_deleted INT DEFAULT NULL;
  DECLARE v_nr VARCHAR(50) DEFAULT NULL;
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko dokumentowi zapisywanemu w transakcji.';
  END IF;
  SELECT idn, rodzaj, nrkasy, deleted, nrdokkas INTO v_idn, v_rodzaj, v_kasa, v_deleted, v_nr
    FROM @AUTH@.opng WHERE GUID = p_guid ORDER BY idn DESC LIMIT 1;
  IF v_idn IS NULL OR v_deleted <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu dokumentowi.';
  END IF;
  IF v_rodzaj NOT IN (20, 21) OR TRIM(v_nr) NOT IN ('', 'LOCKED') THEN
    SELECT 0 AS Nr, '' AS Numer;
  ELSE
    INSERT INTO @AUTH@._kasabank_number_note (connection_id, idn) VALUES (CONNECTION_ID(), v_idn)
      ON DUPLICATE KEY UPDATE idn = VALUES(idn);
    CALL opng_number_draw(p_guid, 'nrdokkas', 'numdok', v_rodzaj, v_kasa, '');
    DELETE FROM @AUTH@._kasabank_number_note WHERE connection_id = CONNECTION_ID();
  END IF;
END
