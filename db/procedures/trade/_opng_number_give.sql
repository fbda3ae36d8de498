CREATE OR REPLACE PROCEDURE _opng_number_give(IN p_guid VARCHAR(38), IN p_field VARCHAR(30),
                                              IN p_table VARCHAR(20), IN p_rodzaj INT, IN p_template VARCHAR(200),
                                              IN p_idn INT, IN p_header_rodzaj INT, IN p_wystaw DATE,
                                              IN p_series INT, IN p_year INT, OUT o_nr INT, OUT o_text VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Takes the series' next number for a header _opng_number_check passed
  -- and writes it into the header (opng_number_draw): a financial number
  -- the unique rule holds for that another header carries, or that another
  -- transaction holds the place of, is passed over for the next one.
  -- Answers the counter and the number written.
  -- Internal: called by the documents' numbering routines only (not granted).
BEGIN
  DECLARE v_nr, v_written, v_tries INT DEFAULT 0;
  DECLARE v_text VARCHAR(100);
  number: LOOP
    SET v_tries = v_tries + 1;
    IF v_tries > 1000 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie udało się nadać numeru dokumentu: kolejne numery serii są już zajęte.';
    END IF;
    CALL _opng_number_pick(p_guid, p_field, p_table, p_rodzaj, p_template, p_header_rodzaj, p_wystaw, p_series,
                           p_year, v_nr, v_text);
    CALL _opng_number_write(p_idn, p_field, v_text, v_written);
    IF v_written THEN
      LEAVE number;
    END IF;
  END LOOP;
  SET o_nr = v_nr, o_text = v_text;
END
