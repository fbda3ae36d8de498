CREATE OR REPLACE PROCEDURE _opng_number_write(IN p_idn INT, IN p_field VARCHAR(30), IN p_text VARCHAR(100),
                                               OUT p_written INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Writes the number p_text into the field p_field (nrdokfin, nrdokmag,
  -- nrdokkas, lp_ks_podawcza_str or nrwewn) of the header p_idn, in the
  -- caller's transaction, waiting at most a second for a lock. p_written is
  -- 1 when written, 0 when refused: another header carries the number
  -- (the unique rule of the financial numbers) or another transaction holds
  -- its place in that rule's index (an open save with a number beside it,
  -- or a locking read); the caller then tries the series' next number.
  -- The write is an insert of the header's key that meets the header as a
  -- duplicate: a lock wait that ends a plain UPDATE's write of a unique key
  -- is an error no handler of the routine receives (the statement ends the
  -- caller's routines with it), where the same wait of an insert's update is
  -- an ordinary error the handlers below take.
  -- Internal: called by the saves' numbering routines only (not granted).
BEGIN
  DECLARE v_state, v_found INT DEFAULT 0;
  DECLARE v_timeout BIGINT DEFAULT @@session.innodb_lock_wait_timeout;
  -- The header must be there: the insert below would otherwise add one.
  SELECT COUNT(*) INTO v_found FROM @AUTH@.opng_core WHERE idn = p_idn;
  IF p_field IS NULL OR p_field NOT IN ('nrdokfin', 'nrdokmag', 'nrdokkas', 'lp_ks_podawcza_str', 'nrwewn')
     OR v_found = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane pole numeru dokumentu.';
  END IF;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1062 SET v_state = 1;
    DECLARE CONTINUE HANDLER FOR 1205 SET v_state = 1;
    SET SESSION innodb_lock_wait_timeout = 1;
    INSERT INTO @AUTH@.opng_core (idn) VALUES (p_idn)
      ON DUPLICATE KEY UPDATE nrdokfin = IF(p_field = 'nrdokfin', p_text, nrdokfin),
                              nrdokmag = IF(p_field = 'nrdokmag', p_text, nrdokmag),
                              nrdokkas = IF(p_field = 'nrdokkas', p_text, nrdokkas),
                              lp_ks_podawcza_str = IF(p_field = 'lp_ks_podawcza_str', p_text, lp_ks_podawcza_str),
                              nrwewn = IF(p_field = 'nrwewn', p_text, nrwewn);
    SET SESSION innodb_lock_wait_timeout = v_timeout;
  END;
  SET p_written = (v_state = 0);
END
