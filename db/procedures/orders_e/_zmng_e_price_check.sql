CREATE OR REPLACE PROCEDURE _zmng_e_price_check(IN p_guid VARCHAR(38))
  READS SQL DATA SQL SECURITY DEFINER
  -- Before a customer's order (kinds 27, 52) is saved from its copy: a
  -- session person below level 1 of "Zelto_SprzedPonizejCenyZakupLubCenyMin"
  -- may not sell goods (not a service) below their purchase or minimum
  -- price: the first such position refuses the save, named with its price
  -- after discount in złoty and the price it may not go below.
  -- Internal: called by the orders' edit-copy apply (not granted).
BEGIN
  DECLARE v_text VARCHAR(400) DEFAULT NULL;
  IF (SELECT rodzaj FROM @AUTH@.zmng_e WHERE GUID = p_guid) IN (27, 52)
     AND _sys_right_level('Zelto_SprzedPonizejCenyZakupLubCenyMin') < 1 THEN
    SELECT CONCAT('Pozycja ', CONVERT(CAST(p.lp AS CHAR) USING cp1250), ' (', p.towrsymb, '): cena po rabacie ',
                  CONVERT(REPLACE(CAST(ROUND(p.cenanet * (1 - p.rabat / 100) * IF(p.kurs > 0, p.kurs, 1), 2) AS CHAR),
                                  '.', ',') USING cp1250),
                  ' zł jest niższa od ceny zakupu lub ceny minimalnej ',
                  CONVERT(REPLACE(CAST(ROUND(GREATEST(t.cenazkpnet, t.cena_minimalna), 2) AS CHAR), '.', ',')
                          USING cp1250),
                  ' zł. Nie masz uprawnienia do sprzedaży poniżej tych cen.')
      INTO v_text
      FROM @AUTH@.zmpo_e p JOIN @AUTH@.TowrNg t ON t.GUID = p.idntowr
     WHERE p.idnng = p_guid AND p.usluga = 0 AND t.usluga = 0
       AND ROUND(p.cenanet * (1 - p.rabat / 100) * IF(p.kurs > 0, p.kurs, 1), 2) < GREATEST(t.cenazkpnet, t.cena_minimalna)
     ORDER BY p.lp, p.GUID LIMIT 1;
    IF v_text IS NOT NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
  END IF;
END
