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
  -- The write is _opng_numbers_write's with one number.
  -- Internal: called by the saves' numbering routines only (not granted).
BEGIN
  DECLARE v_found INT DEFAULT 0;
  -- The header must stand: the write is an insert of its key meeting it.
  SELECT COUNT(*) INTO v_found FROM @AUTH@.opng_core WHERE idn = p_idn;
  IF p_field IS NULL OR p_field = '' OR v_found = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane pole numeru dokumentu.';
  END IF;
  CALL _opng_numbers_write(p_idn, p_field, p_text, NULL, NULL, NULL, NULL, p_written);
END
