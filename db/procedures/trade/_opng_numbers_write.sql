CREATE OR REPLACE PROCEDURE _opng_numbers_write(IN p_idn INT,
                                                IN p_field1 VARCHAR(30), IN p_text1 VARCHAR(100),
                                                IN p_field2 VARCHAR(30), IN p_text2 VARCHAR(100),
                                                IN p_field3 VARCHAR(30), IN p_text3 VARCHAR(100),
                                                OUT p_written INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes up to three numbers (a field empty or NULL writes nothing) into
  -- the header p_idn in one write (_opng_number_write writes one through it): the
  -- header's triggers run once for all of a save's numbers, while the
  -- series whose numbers are taken wait for the commit. p_written is 1 when
  -- all are written, 0 when the write is refused (the unique rule of the
  -- financial numbers, or another transaction holding a place in its
  -- index) and none is: the caller then writes them one by one, each
  -- refused one with its series' next number.
  -- The caller has found the header p_idn and holds it locked (the draw's
  -- check, or _opng_number_write's look-up): the header is not read again
  -- here, while the series taken wait for the commit.
  -- Internal: called by the saves' numbering routines only (not granted).
BEGIN
  DECLARE v_state INT DEFAULT 0;
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  IF p_idn IS NULL
     OR (IFNULL(p_field1, '') <> '' AND p_field1 NOT IN ('nrdokfin', 'nrdokmag', 'nrdokkas', 'lp_ks_podawcza_str', 'nrwewn'))
     OR (IFNULL(p_field2, '') <> '' AND p_field2 NOT IN ('nrdokfin', 'nrdokmag', 'nrdokkas', 'lp_ks_podawcza_str', 'nrwewn'))
     OR (IFNULL(p_field3, '') <> '' AND p_field3 NOT IN ('nrdokfin', 'nrdokmag', 'nrdokkas', 'lp_ks_podawcza_str', 'nrwewn')) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane pole numeru dokumentu.';
  END IF;
  -- The financial number is noted for the header's guard (opng_numbers_bu),
  -- which lets a program account's write set only this number.
  IF 'nrdokfin' IN (IFNULL(p_field1, ''), IFNULL(p_field2, ''), IFNULL(p_field3, '')) THEN
    INSERT INTO @AUTH@._opng_number_note (connection_id, idn, nrdokfin)
      VALUES (CONNECTION_ID(), p_idn, CASE 'nrdokfin' WHEN p_field1 THEN p_text1 WHEN p_field2 THEN p_text2
                                                      ELSE p_text3 END)
      ON DUPLICATE KEY UPDATE idn = VALUES(idn), nrdokfin = VALUES(nrdokfin);
  END IF;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1062 SET v_state = 1;
    DECLARE CONTINUE HANDLER FOR 1205 SET v_state = 1;
    SET SESSION innodb_lock_wait_timeout = 1;
    -- An insert of the header's key meeting the header as a duplicate: a
    -- lock wait that ends a plain UPDATE's write of a unique key is an error
    -- no handler of the routine receives (the statement ends the caller's
    -- routines with it), where the same wait of an insert's update is an
    -- ordinary error the handlers below take.
    INSERT INTO @AUTH@.opng_core (idn) VALUES (p_idn)
      ON DUPLICATE KEY UPDATE
        nrdokfin = CASE 'nrdokfin' WHEN p_field1 THEN p_text1 WHEN p_field2 THEN p_text2 WHEN p_field3 THEN p_text3
                                   ELSE nrdokfin END,
        nrdokmag = CASE 'nrdokmag' WHEN p_field1 THEN p_text1 WHEN p_field2 THEN p_text2 WHEN p_field3 THEN p_text3
                                   ELSE nrdokmag END,
        nrdokkas = CASE 'nrdokkas' WHEN p_field1 THEN p_text1 WHEN p_field2 THEN p_text2 WHEN p_field3 THEN p_text3
                                   ELSE nrdokkas END,
        lp_ks_podawcza_str = CASE 'lp_ks_podawcza_str' WHEN p_field1 THEN p_text1 WHEN p_field2 THEN p_text2
                                                       WHEN p_field3 THEN p_text3 ELSE lp_ks_podawcza_str END,
        nrwewn = CASE 'nrwewn' WHEN p_field1 THEN p_text1 WHEN p_field2 THEN p_text2 WHEN p_field3 THEN p_text3
                               ELSE nrwewn END;
    SET SESSION innodb_lock_wait_timeout = v_timeout;
  END;
  SET p_written = (v_state = 0);
END
