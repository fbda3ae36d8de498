CREATE OR REPLACE PROCEDURE fr_zelto_fv_spec(IN p_key VARCHAR(20), IN p_idn VARCHAR(38), IN p_a VARCHAR(50),
                                             IN p_b VARCHAR(50), IN p_part VARCHAR(5))
  READS SQL DATA SQL SECURITY INVOKER
  -- The weighing sheet ('SPEC29') of one weighing row (its number
  -- as text), in three parts: 1 the weighing (trip, vehicles, driver,
  -- counterparty, document, order, goods, both weights and the net weight),
  -- 2 the positions of the document the vehicle carried, 3 the weighings
  -- of the same trip (their total in part 1). Only weighings of the user groups of
  -- the session's person are read: the caller's rights, through
  -- v_wazenia_po. A number that is not one gives no rows.
BEGIN
  DECLARE v_idn INT DEFAULT NULL;
  IF p_key IS NULL OR p_key <> 'SPEC29' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznany rodzaj specyfikacji.';
  END IF;
  IF p_part IS NULL OR p_part NOT IN ('1', '2', '3') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Specyfikacja ważenia ma części 1, 2 i 3.';
  END IF;
  IF p_idn REGEXP '^[0-9]{1,9}$' THEN
    SET v_idn = CAST(p_idn AS UNSIGNED);
  END IF;
  IF p_part = '1' THEN
    SELECT w.IDN, w.Czas_wyj_str, w.VEH1_Str, w.VEH2_Str, w.Samochod_Info, w.Kierowca, w.KontrahNazwa,
           w.NrdokMag, w.nrzamw, w.Towar, w.W1_AT_str, w.W1_Osoba, w.W2_AT_str, w.W2_Osoba, w.StateInfStr,
           w.WagaPrzed, w.WagaPo, w.WagaNetto, w.ugrp,
           IF(w.FId = '', w.WagaNetto,
              (SELECT SUM(s.WagaNetto) FROM v_wazenia_po s WHERE s.FId = w.FId AND s.State <> 'CANCEL'))
             AS WagaNettoWyjazdu
      FROM v_wazenia_po w WHERE w.IDN = v_idn;
  ELSEIF p_part = '2' THEN
    SELECT p.lp, p.towrsymb, p.towrnazwa, p.jednostka, p.ilosc
      FROM v_wazenia_po w
      JOIN opng d ON d.idn = w.IdnOper AND w.IdnOper <> 0 AND d.deleted = 0
      JOIN oppo p ON (p.GUIDNg = d.GUID OR (p.GUIDNg = '' AND p.idnoper = d.idn)) AND p.deleted = 0
     WHERE w.IDN = v_idn
     ORDER BY p.lp, p.idn;
  ELSE
    SELECT t.IDN, t.W2_AT_str, t.KontrahNazwa, t.Towar, t.NrdokMag, t.WagaNetto
      FROM v_wazenia_po w
      JOIN v_wazenia_po t ON t.FId = w.FId AND w.FId <> '' AND t.State <> 'CANCEL'
     WHERE w.IDN = v_idn
     ORDER BY t.W1_AT, t.IDN;
  END IF;
END
