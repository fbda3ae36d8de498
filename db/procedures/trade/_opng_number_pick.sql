CREATE OR REPLACE PROCEDURE _opng_number_pick(IN p_guid VARCHAR(38), IN p_field VARCHAR(30),
                                              IN p_table VARCHAR(20), IN p_rodzaj INT, IN p_template VARCHAR(200),
                                              IN p_header_rodzaj INT, IN p_wystaw DATE,
                                              IN p_series INT, IN p_year INT, OUT o_nr INT, OUT o_text VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes the series' next number for a header _opng_number_check passed,
  -- passing over a financial number the unique rule holds for that another
  -- header carries already (_numdok_is_taken), and answers the counter and
  -- the number's text. Writes nothing into the header: the caller does
  -- (_opng_number_give one number, opng_numbers_draw all of a save's
  -- numbers in one write).
  -- Internal: called by the documents' numbering routines only (not granted).
BEGIN
  DECLARE v_nr, v_tries, v_taken INT DEFAULT 0;
  DECLARE v_text VARCHAR(100);
  number: LOOP
    SET v_tries = v_tries + 1;
    IF v_tries > 1000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
    END IF;
    -- The series was checked with the header (_opng_number_check).
    CALL _number_take(0, p_table, p_rodzaj, p_series, '', p_year, 1, v_nr);
    SET v_text = _numdok_fill(p_template, v_nr);
    -- Read by a SELECT: in an IF or a SET the read would lock the gap
    -- beside the number to the commit, and hold up every other save whose
    -- number falls into it. Only a financial number can be on another
    -- header already (_numdok_is_taken answers 0 for the rest), so the
    -- other numbers ask nothing while their series waits for the commit.
    IF p_field = 'nrdokfin' THEN
      SELECT _numdok_is_taken(p_field, v_text, p_header_rodzaj, p_guid, p_wystaw) INTO v_taken;
    ELSE
      SET v_taken = 0;
    END IF;
    IF NOT v_taken THEN
      LEAVE number;
    END IF;
  END LOOP;
  SET o_nr = v_nr, o_text = v_text;
END
