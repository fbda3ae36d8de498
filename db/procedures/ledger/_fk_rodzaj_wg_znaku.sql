CREATE OR REPLACE FUNCTION _fk_rodzaj_wg_znaku(p_rodzaj INT, p_kwota DECIMAL(19,4))
  RETURNS INT
  DETERMINISTIC NO SQL SQL SECURITY DEFINER
  -- The kind of a ledger line as its amount's sign makes it: 1 and 3 (plus)
  -- turn into 2 and 4 (minus) for a negative amount and back for a
  -- positive one; 0 stays. A kind outside 0..4 is refused.
  -- Internal: the ledger lines' triggers (not granted).
BEGIN
  IF p_rodzaj IS NULL OR p_rodzaj NOT BETWEEN 0 AND 4 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj zapisu księgowego.';
  END IF;
  RETURN CASE
    WHEN p_kwota < 0 AND p_rodzaj IN (1, 3) THEN p_rodzaj + 1
    WHEN p_kwota >= 0 AND p_rodzaj IN (2, 4) THEN p_rodzaj - 1
    ELSE p_rodzaj END;
END
