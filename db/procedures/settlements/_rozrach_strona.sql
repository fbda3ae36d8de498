CREATE OR REPLACE FUNCTION _rozrach_strona(p_rodzaj INT, p_wymus INT, p_brutto DECIMAL(19,4))
  RETURNS INT
  READS SQL DATA SQL SECURITY DEFINER
  -- The settlement group of a document: the side chosen by hand, else the
  -- side of its kind (_opng_kinds), a correction with a positive value
  -- counted as the document it corrects (2 as 1, 4 as 3) and a document
  -- with a negative value as a correction (1 as 2, 3 as 4).
BEGIN
  DECLARE v_side INT DEFAULT 0;
  DECLARE v_klasa INT DEFAULT 0;
  IF IFNULL(p_wymus, 0) <> 0 THEN
    RETURN p_wymus;
  END IF;
  SELECT strona_rozrach, klasa INTO v_side, v_klasa FROM @AUTH@._opng_kinds WHERE rodzaj = p_rodzaj;
  IF v_klasa = 1 AND p_brutto > 0 THEN
    SET v_side = CASE v_side WHEN 2 THEN 1 WHEN 4 THEN 3 ELSE v_side END;
  ELSEIF v_klasa = 0 AND p_brutto < 0 THEN
    SET v_side = CASE v_side WHEN 3 THEN 4 WHEN 1 THEN 2 ELSE v_side END;
  END IF;
  RETURN IFNULL(v_side, 0);
END
