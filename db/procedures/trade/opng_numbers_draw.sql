CREATE OR REPLACE PROCEDURE opng_numbers_draw(IN p_guid VARCHAR(38), IN p_commit INT,
                                              IN p_field1 VARCHAR(30), IN p_table1 VARCHAR(20), IN p_rodzaj1 INT,
                                              IN p_magazyn1 INT, IN p_template1 VARCHAR(200),
                                              IN p_field2 VARCHAR(30), IN p_table2 VARCHAR(20), IN p_rodzaj2 INT,
                                              IN p_magazyn2 INT, IN p_template2 VARCHAR(200),
                                              IN p_field3 VARCHAR(30), IN p_table3 VARCHAR(20), IN p_rodzaj3 INT,
                                              IN p_magazyn3 INT, IN p_template3 VARCHAR(200))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Up to three numbers of a document being saved, each as opng_number_draw
  -- gives one (a number whose field is empty or NULL is not drawn): every
  -- number's checks first, then the numbers taken in the order given, so a
  -- series waits for no other number's checks; with p_commit 1 the save's
  -- transaction is committed at once, so no series stays held for another
  -- round trip of the station (the number is the save's last write).
  -- Answers one row: Nr1, Numer1, Nr2, Numer2, Nr3, Numer3 (NULL where not
  -- drawn).
BEGIN
  DECLARE v_idn1, v_rodzaj1, v_series1, v_year1, v_nr1 INT DEFAULT NULL;
  DECLARE v_idn2, v_rodzaj2, v_series2, v_year2, v_nr2 INT DEFAULT NULL;
  DECLARE v_idn3, v_rodzaj3, v_series3, v_year3, v_nr3 INT DEFAULT NULL;
  DECLARE v_wystaw1, v_wystaw2, v_wystaw3 DATE;
  DECLARE v_text1, v_text2, v_text3 VARCHAR(100) DEFAULT NULL;
  DECLARE v_idn, v_written INT DEFAULT NULL;
  -- The numbers as the server makes them of the kinds' masks
  -- (_opng_number_check); the templates sent are not used.
  DECLARE v_template1, v_template2, v_template3 VARCHAR(200) DEFAULT NULL;
  -- A field drawn twice would pass its checks twice and lose its first number.
  IF (IFNULL(p_field1, '') <> '' AND p_field1 IN (IFNULL(p_field2, ''), IFNULL(p_field3, '')))
     OR (IFNULL(p_field2, '') <> '' AND p_field2 = IFNULL(p_field3, '')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer dokumentu można nadać tylko raz.';
  END IF;
  IF IFNULL(p_field1, '') <> '' THEN
    CALL _opng_number_check(p_guid, p_field1, p_table1, p_rodzaj1, p_magazyn1, 0, v_idn1, v_rodzaj1, v_wystaw1,
                            v_series1, v_year1, v_template1);
  END IF;
  IF IFNULL(p_field2, '') <> '' THEN
    CALL _opng_number_check(p_guid, p_field2, p_table2, p_rodzaj2, p_magazyn2, IFNULL(v_idn1, 0), v_idn2, v_rodzaj2, v_wystaw2,
                            v_series2, v_year2, v_template2);
  END IF;
  IF IFNULL(p_field3, '') <> '' THEN
    CALL _opng_number_check(p_guid, p_field3, p_table3, p_rodzaj3, p_magazyn3, COALESCE(v_idn1, v_idn2, 0), v_idn3, v_rodzaj3, v_wystaw3,
                            v_series3, v_year3, v_template3);
  END IF;
  -- Every number taken first, then all written in one write of the header
  -- (its triggers run once): a series taken waits for the commit only
  -- through the other numbers' takes and that one write.
  IF IFNULL(p_field1, '') <> '' THEN
    CALL _opng_number_pick(p_guid, p_field1, p_table1, p_rodzaj1, v_template1, v_rodzaj1, v_wystaw1, v_series1,
                           v_year1, v_nr1, v_text1);
  END IF;
  IF IFNULL(p_field2, '') <> '' THEN
    CALL _opng_number_pick(p_guid, p_field2, p_table2, p_rodzaj2, v_template2, v_rodzaj2, v_wystaw2, v_series2,
                           v_year2, v_nr2, v_text2);
  END IF;
  IF IFNULL(p_field3, '') <> '' THEN
    CALL _opng_number_pick(p_guid, p_field3, p_table3, p_rodzaj3, v_template3, v_rodzaj3, v_wystaw3, v_series3,
                           v_year3, v_nr3, v_text3);
  END IF;
  SET v_idn = COALESCE(v_idn1, v_idn2, v_idn3);
  IF v_idn IS NOT NULL THEN
    CALL _opng_numbers_write(v_idn, IF(v_text1 IS NULL, NULL, p_field1), v_text1,
                             IF(v_text2 IS NULL, NULL, p_field2), v_text2,
                             IF(v_text3 IS NULL, NULL, p_field3), v_text3, v_written);
    -- Refused (a financial number another header carries or another
    -- transaction holds the place of): each number on its own, a refused
    -- one passed over for its series' next.
    IF NOT v_written THEN
      IF v_text1 IS NOT NULL THEN
        CALL _opng_number_write(v_idn1, p_field1, v_text1, v_written);
        IF NOT v_written THEN
          CALL _opng_number_give(p_guid, p_field1, p_table1, p_rodzaj1, v_template1, v_idn1, v_rodzaj1, v_wystaw1,
                                 v_series1, v_year1, v_nr1, v_text1);
        END IF;
      END IF;
      IF v_text2 IS NOT NULL THEN
        CALL _opng_number_write(v_idn2, p_field2, v_text2, v_written);
        IF NOT v_written THEN
          CALL _opng_number_give(p_guid, p_field2, p_table2, p_rodzaj2, v_template2, v_idn2, v_rodzaj2, v_wystaw2,
                                 v_series2, v_year2, v_nr2, v_text2);
        END IF;
      END IF;
      IF v_text3 IS NOT NULL THEN
        CALL _opng_number_write(v_idn3, p_field3, v_text3, v_written);
        IF NOT v_written THEN
          CALL _opng_number_give(p_guid, p_field3, p_table3, p_rodzaj3, v_template3, v_idn3, v_rodzaj3, v_wystaw3,
                                 v_series3, v_year3, v_nr3, v_text3);
        END IF;
      END IF;
    END IF;
  END IF;
  -- A cash sale's receipt asked for at this save, made once the sale has
  -- its financial number, before the commit (whole with the sale); a
  -- request this save leaves unused (the sale had its number) goes with it.
  IF 'nrdokfin' IN (IF(v_text1 IS NULL, '', p_field1), IF(v_text2 IS NULL, '', p_field2),
                    IF(v_text3 IS NULL, '', p_field3)) THEN
    CALL _opng_kp_przy_zapisie(p_guid);
  ELSE
    DELETE FROM @AUTH@._opng_kp_zlecenia WHERE connection_id = CONNECTION_ID() AND GUID = p_guid;
  END IF;
  IF p_commit = 1 THEN
    COMMIT;
  END IF;
  SELECT v_nr1 AS Nr1, v_text1 AS Numer1, v_nr2 AS Nr2, v_text2 AS Numer2, v_nr3 AS Nr3, v_text3 AS Numer3;
END
