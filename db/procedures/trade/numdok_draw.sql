CREATE OR REPLACE FUNCTION numdok_draw(p_table VARCHAR(20), p_rodzaj INT, p_magazyn INT)
  RETURNS INT
  NOT DETERMINISTIC MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The next number of the series p_table (numdok or numwewn), kind
  -- p_rodzaj, warehouse group p_magazyn, of this year where the kind's mask
  -- holds the year (_numdok_take), for the server's own routines. Inside a
  -- function a number held by another open transaction is waited for up to
  -- the session's lock wait; the saves' numbering routines
  -- (opng_number_draw, _numdok_copy_number) pass such a number over.
  -- Internal: the program's role does not get it.
BEGIN
  DECLARE v_nr INT DEFAULT NULL;
  DECLARE v_mask VARCHAR(50) DEFAULT NULL;
  SELECT IF(p_table = 'numwewn', mask_wewn, mask) INTO v_mask FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj LIMIT 1;
  CALL _numdok_take(p_table, p_rodzaj, p_magazyn,
                    IF(IFNULL(v_mask, '') = '' OR LOCATE(BINARY '%Y', v_mask) > 0, YEAR(CURDATE()), 0), 0, v_nr);
  IF v_nr IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: licznik serii nie został odczytany.';
  END IF;
  RETURN v_nr;
END
