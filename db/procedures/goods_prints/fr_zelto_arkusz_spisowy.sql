CREATE OR REPLACE PROCEDURE fr_zelto_arkusz_spisowy(IN p_action VARCHAR(20), IN p_magazyn VARCHAR(20),
                                                    IN p_a VARCHAR(255), IN p_b VARCHAR(255))
  READS SQL DATA SQL SECURITY DEFINER
  -- The stocktaking sheet of the goods register ('TW'): one row for each
  -- card whose key the session's tmp_Prn_Chk_GUID holds, in the order the
  -- keys were put there (each card once; none without such a table), with
  -- its book stock: the sum of its stock rows in the warehouse p_magazyn,
  -- or in every warehouse when p_magazyn is empty or 0 (a text that is no
  -- number is refused). Only cards the person sees (an administrator all,
  -- another person those of his groups), never deleted ones. Each row: lp,
  -- GUID, symbol, nazwa, JednostkaNazwa, stan.
  -- Needs level 1 of "towrng|poziom" (seeing the cards).
BEGIN
  DECLARE v_person VARCHAR(38);
  DECLARE v_magazyn INT DEFAULT 0;
  CALL _sys_check_right('towrng|poziom', 1);
  SET v_person = _sys_session_person();
  IF IFNULL(p_action, '') <> 'TW' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych arkusza spisowego.';
  END IF;
  IF IFNULL(p_magazyn, '') <> '' THEN
    IF NOT p_magazyn REGEXP '^[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer magazynu arkusza spisowego musi być liczbą.';
    END IF;
    SET v_magazyn = CAST(p_magazyn AS INT);
  END IF;
  DROP TEMPORARY TABLE IF EXISTS _towr_arkusz_klucze;
  CREATE TEMPORARY TABLE _towr_arkusz_klucze (
    nr INT NOT NULL,
    GUID VARCHAR(38) CHARACTER SET cp1250 COLLATE cp1250_polish_ci PRIMARY KEY);
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1146, 1054, 1142 BEGIN END;
    INSERT IGNORE INTO _towr_arkusz_klucze (nr, GUID)
      SELECT c.idn, LEFT(CONVERT(c.GUID USING cp1250), 38) FROM tmp_Prn_Chk_GUID c
       WHERE c.GUID IS NOT NULL ORDER BY c.idn;
  END;
  SELECT ROW_NUMBER() OVER (ORDER BY k.nr, T.symbol) AS lp, T.GUID, T.symbol, T.Nazwa AS nazwa,
         IFNULL(J.Nazwa, '') AS JednostkaNazwa,
         ROUND(IFNULL((SELECT SUM(P.ilosc) FROM @AUTH@.TowrPo P
                        WHERE P.idntowr = T.GUID AND (v_magazyn = 0 OR P.magazyn = v_magazyn)), 0), 4) AS stan
    FROM _towr_arkusz_klucze k
    JOIN @AUTH@.TowrNg T ON T.GUID = k.GUID AND T.deleted = 0
    LEFT JOIN @AUTH@.Jednostki J ON J.idn = T.jednostka
   WHERE _opng_rejestr_widzi(v_person, T.ugrpGUID) <> 0
   ORDER BY k.nr, T.symbol;
  DROP TEMPORARY TABLE IF EXISTS _towr_arkusz_klucze;
END
