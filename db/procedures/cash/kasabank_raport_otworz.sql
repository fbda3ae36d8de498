CREATE OR REPLACE PROCEDURE kasabank_raport_otworz(IN p_nrkasy INT, IN p_data DATE)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Opens the first cash report of the desk p_nrkasy, numbered by kind
  -- 22's mask with counter 1 and the date p_data, when the desk has none
  -- yet (later reports are opened by closing the one before,
  -- kasabank_raport_zamknij). The person needs the cash documents' entry
  -- level. Answers one row: nrraportu, the desk's current report. Its
  -- write is a statement of its own: the documents' triggers only read
  -- the reports, so stations saving at once share their lock.
BEGIN
  DECLARE v_symbol VARCHAR(38) DEFAULT NULL;
  DECLARE v_mask VARCHAR(100) DEFAULT NULL;
  CALL _sys_check_right('opng|rodzaj|KS', 2);
  SELECT MAX(symbol) INTO v_symbol FROM @AUTH@.kasy WHERE idn = p_nrkasy;
  IF v_symbol IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej kasy.';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM @AUTH@._kasy_raporty WHERE nrkasy = p_nrkasy) THEN
    SELECT mask INTO v_mask FROM @AUTH@.operdoc WHERE rodzaj = 22 LIMIT 1;
    INSERT IGNORE INTO @AUTH@._kasy_raporty (nrkasy, nr, nrraportu, data_otwarcia)
      VALUES (p_nrkasy, 1, _numdok_fill(_numdok_template(v_mask, IFNULL(p_data, CURDATE()), p_nrkasy, v_symbol, '', '',
                                                         0, '', ''), 1), IFNULL(p_data, CURDATE()));
  END IF;
  SELECT nrraportu FROM @AUTH@._kasy_raporty WHERE nrkasy = p_nrkasy ORDER BY nr DESC LIMIT 1;
END
