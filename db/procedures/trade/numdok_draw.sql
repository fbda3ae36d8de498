CREATE OR REPLACE FUNCTION numdok_draw(p_table VARCHAR(20), p_rodzaj INT, p_magazyn INT)
  RETURNS INT
  NOT DETERMINISTIC MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Draws the next number of a series of numdok or numwewn (p_table names
  -- which; any other text is refused) and answers it. The series' row is made
  -- on its first draw. The increment and the read of its result are one
  -- statement's work on the row, which stays locked until the caller's
  -- transaction ends: a draw made inside a document's save is undone with a
  -- rolled-back save, so committed documents get consecutive numbers with
  -- neither duplicates nor gaps, and another station drawing from the same
  -- series waits for that save only (other series are not held up).
BEGIN
  -- The row was just locked by the increment: a locking read gives the
  -- value this draw wrote, whatever the caller's read view.
  DECLARE v_nr INT DEFAULT NULL;
  IF p_rodzaj IS NULL OR p_magazyn IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: brak rodzaju lub magazynu serii.';
  END IF;
  IF p_table = 'numdok' THEN
    INSERT INTO @AUTH@.numdok (Rodzaj, Magazyn, Nr) VALUES (p_rodzaj, p_magazyn, 1)
      ON DUPLICATE KEY UPDATE Nr = Nr + 1;
    SELECT Nr INTO v_nr FROM @AUTH@.numdok WHERE Rodzaj = p_rodzaj AND Magazyn = p_magazyn FOR UPDATE;
  ELSEIF p_table = 'numwewn' THEN
    INSERT INTO @AUTH@.numwewn (Rodzaj, Magazyn, Nr) VALUES (p_rodzaj, p_magazyn, 1)
      ON DUPLICATE KEY UPDATE Nr = Nr + 1;
    SELECT Nr INTO v_nr FROM @AUTH@.numwewn WHERE Rodzaj = p_rodzaj AND Magazyn = p_magazyn FOR UPDATE;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: nieznana tabela liczników.';
  END IF;
  IF v_nr IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'numdok_draw: licznik serii nie został odczytany.';
  END IF;
  RETURN v_nr;
END
