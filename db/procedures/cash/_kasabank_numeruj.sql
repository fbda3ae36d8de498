CREATE OR REPLACE PROCEDURE _kasabank_numeruj(IN p_guid VARCHAR(38), OUT o_nr INT, OUT o_text VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The number of a cash document being saved, drawn from its kind's series
  -- of its desk and written into nrdokkas (kasabank_numeruj, and the KP a
  -- sale's save makes): the checks of opng_number_draw, then the series'
  -- next number. A note row lets the documents' guard tell this write from
  -- a station's. A document that has its number, an opening balance or
  -- another kind takes none (o_nr 0, o_text '').
  -- Internal: called by the cash numbering routines only (not granted).
BEGIN
  DECLARE v_idn, v_rodzaj, v_kasa, v_deleted INT DEFAULT NULL;
  DECLARE v_nr VARCHAR(50) DEFAULT NULL;
  DECLARE c_idn, c_rodzaj, c_series, c_year INT DEFAULT NULL;
  DECLARE c_wystaw DATE;
  DECLARE c_template VARCHAR(200);
  IF @@in_transaction = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko dokumentowi zapisywanemu w transakcji.';
  END IF;
  SELECT idn, rodzaj, nrkasy, deleted, nrdokkas INTO v_idn, v_rodzaj, v_kasa, v_deleted, v_nr
    FROM @AUTH@.opng WHERE GUID = p_guid ORDER BY idn DESC LIMIT 1;
  IF v_idn IS NULL OR v_deleted <> 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer nadaje się tylko zapisywanemu dokumentowi.';
  END IF;
  SET o_nr = 0, o_text = '';
  IF v_rodzaj IN (20, 21) AND TRIM(v_nr) IN ('', 'LOCKED') THEN
    INSERT INTO @AUTH@._kasabank_number_note (connection_id, idn) VALUES (CONNECTION_ID(), v_idn)
      ON DUPLICATE KEY UPDATE idn = VALUES(idn);
    CALL _opng_number_check(p_guid, 'nrdokkas', 'numdok', v_rodzaj, v_kasa, 0, c_idn, c_rodzaj, c_wystaw, c_series,
                            c_year, c_template);
    CALL _opng_number_give(p_guid, 'nrdokkas', 'numdok', v_rodzaj, c_template, c_idn, c_rodzaj, c_wystaw, c_series,
                           c_year, o_nr, o_text);
    DELETE FROM @AUTH@._kasabank_number_note WHERE connection_id = CONNECTION_ID();
  END IF;
END
