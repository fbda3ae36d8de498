CREATE OR REPLACE FUNCTION numdok_peek(p_table VARCHAR(20), p_rodzaj INT, p_magazyn INT)
  RETURNS INT
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- The last number the series p_table (numdok or numwewn), kind p_rodzaj,
  -- warehouse group p_magazyn has given this year (where the kind's mask
  -- holds the year; of every year where it does not), NULL before its
  -- first. A read of committed numbers that locks nothing, for the
  -- number's preview; numbers are given by the saves only.
BEGIN
  DECLARE v_mask VARCHAR(50) DEFAULT NULL;
  SELECT IF(p_table = 'numwewn', mask_wewn, mask) INTO v_mask FROM @AUTH@.operdoc WHERE rodzaj = p_rodzaj LIMIT 1;
  -- The last key of the series' index range, read backwards (a MAX over
  -- parameters reads the whole range).
  RETURN (SELECT Nr FROM @AUTH@.numdok_taken
           WHERE Tabela = p_table AND Rodzaj = p_rodzaj AND Magazyn = p_magazyn
             AND Rok = IF(IFNULL(v_mask, '') = '' OR LOCATE(BINARY '%Y', v_mask) > 0, YEAR(CURDATE()), 0)
           ORDER BY Nr DESC LIMIT 1);
END
