CREATE OR REPLACE PROCEDURE _numdok_warehouse_symbols(IN p_rodzaj INT, IN p_zmag INT, IN p_domag INT,
                                                      OUT p_symbol VARCHAR(50), OUT p_target_symbol VARCHAR(50))
  READS SQL DATA SQL SECURITY DEFINER
  -- The warehouse symbols a number's mask prints: %A the document's
  -- warehouse (the receiving one for a kind that takes goods in, else the
  -- issuing one), %F the receiving one; empty for a warehouse not found.
  -- Internal: used by the numbering's checks and draws (not granted).
BEGIN
  SELECT IFNULL(MAX(IF(IdnMagazynu = IF(IFNULL((SELECT kierunek_mag FROM @AUTH@._ng_e_kinds
                                                 WHERE rodzaj = p_rodzaj LIMIT 1), 4) = 0, p_domag, p_zmag),
                       symbol, NULL)), ''),
         IFNULL(MAX(IF(IdnMagazynu = p_domag, symbol, NULL)), '')
    INTO p_symbol, p_target_symbol
    FROM @AUTH@.Magazyny WHERE IdnMagazynu IN (p_zmag, p_domag);
END
