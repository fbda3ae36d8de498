CREATE OR REPLACE PROCEDURE fk_automa4z5(IN p_akcja VARCHAR(20), IN p_idnoper VARCHAR(38), IN p_pytaj VARCHAR(10),
                                         IN p_a VARCHAR(10), IN p_b VARCHAR(10))
  READS SQL DATA SQL SECURITY DEFINER
  -- The lines of cost class 4 generated from the lines of class 5 of a
  -- posting. The firm has no rule of such generation defined, so 'CHECK'
  -- answers aResult 2 (nothing to generate) and 'GENERUJ4z5' generates
  -- nothing and says so in aResult. No data is read or written.
BEGIN
  IF p_akcja = 'CHECK' THEN
    SELECT 2 AS aResult;
  ELSEIF p_akcja = 'GENERUJ4z5' THEN
    SELECT 'Brak zdefiniowanych reguł generowania zapisów 4XX na podstawie 5XX.' AS aResult;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja procedury fk_automa4z5.';
  END IF;
END
