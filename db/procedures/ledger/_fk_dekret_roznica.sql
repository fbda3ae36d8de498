CREATE OR REPLACE FUNCTION _fk_dekret_roznica(p_idnoper VARCHAR(38))
  RETURNS DECIMAL(19,4)
  NOT DETERMINISTIC READS SQL DATA SQL SECURITY DEFINER
  -- WN minus MA of the posting p_idnoper over its lines that count in its
  -- balance: not off-balance, of a kind other than the opening balance's
  -- (1, 2), each amount rounded to 2 decimals. A posting is balanced when
  -- the difference is under 0.001.
  -- Internal (not granted).
BEGIN
  RETURN (SELECT IFNULL(SUM(IF(stronaWN = 1, ROUND(kwota, 2), 0)) - SUM(IF(stronaWN = 0, ROUND(kwota, 2), 0)), 0)
            FROM @AUTH@.zapisy WHERE idnoper = p_idnoper AND pozabilans = 0 AND rodzaj_fk NOT IN (1, 2));
END
