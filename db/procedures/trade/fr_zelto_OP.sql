CREATE OR REPLACE PROCEDURE fr_zelto_OP(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p_scenario VARCHAR(38),
                                        IN p_a VARCHAR(255), IN p_b VARCHAR(255), IN p_c VARCHAR(255),
                                        IN p_d VARCHAR(255), IN p_e VARCHAR(255), IN p_f VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- The print data of trade documents by action. 'ZM_NG_SERYJNE': the
  -- headers of the orders a serial print (pallet labels) goes through: the
  -- order p_guid when given, else the orders ticked in the session's
  -- tmp_Prn_Chk_GUID (no rows when the session has no such table), each once,
  -- in the orders' own order. 'OP_NG_ZALEGLOSCI_TEST': odp '1', the server
  -- keeps its own overdue list. 'OP_NG_ZALEGLOSCI' and 'ZM_NG_ZALEGLOSCI':
  -- the open receivables (debit side, more than 0.009 left) of the buyer of
  -- the document or order p_guid, as its payer, with the days past due;
  -- p_a '0' lists every open one, otherwise only those more than p_b days
  -- past their due date; no rows for a GUID of no such document.
  -- Reads only, with the caller's rights: it reads nothing the account
  -- cannot read itself.
BEGIN
  DECLARE v_payer VARCHAR(38) DEFAULT NULL;
  DECLARE v_days INT DEFAULT 0;
  IF p_action = 'ZM_NG_SERYJNE' THEN
    IF IFNULL(p_guid, '') <> '' THEN
      SELECT z.* FROM zmng z WHERE z.GUID = p_guid ORDER BY z.idn;
    ELSE
      BEGIN
        DECLARE EXIT HANDLER FOR 1146, 1142, 1054
          SELECT z.* FROM zmng z WHERE 0 = 1;
        SELECT z.* FROM zmng z
         WHERE z.GUID <> '' AND z.GUID IN (SELECT CONVERT(c.GUID USING cp1250) COLLATE cp1250_polish_ci FROM tmp_Prn_Chk_GUID c)
         ORDER BY z.idn;
      END;
    END IF;
  ELSEIF p_action = 'OP_NG_ZALEGLOSCI_TEST' THEN
    SELECT '1' AS odp;
  ELSEIF p_action IN ('OP_NG_ZALEGLOSCI', 'ZM_NG_ZALEGLOSCI') THEN
    IF p_action = 'OP_NG_ZALEGLOSCI' THEN
      SET v_payer = (SELECT o.kontrGUID FROM opng o WHERE o.GUID = p_guid AND o.deleted = 0 ORDER BY o.idn LIMIT 1);
    ELSE
      SET v_payer = (SELECT z.kontrGUID FROM zmng z WHERE z.GUID = p_guid ORDER BY z.idn LIMIT 1);
    END IF;
    SET v_days = IF(IFNULL(p_b, '') REGEXP '^-?[0-9]{1,9}$', CAST(p_b AS INT), 0);
    SELECT O.GUID, O.rodzaj, O.PlatnikGUID, O.status,
           IF(O.rodzaj IN (20, 21, 22), O.nrdokkas, IF(O.rodzaj IN (36, 37), O.nrraportu, O.nrdokfin)) AS nrdokfin,
           O.nrraportu, O.sr_opoznienie, REPLACE(IFNULL(P.nazwa, ''), '%d', IFNULL(P.dni, 0)) AS nazwaplatnosci,
           P.rodzaj AS rodzajplatnosci, O.CKwota, O.CRozliczone, O.CWN, IF(O.CWN, O.CKwota, 0) AS WN,
           IF(O.CWN, 0, O.CKwota) AS MA, IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone AS CPozostalo, O.nrkasy,
           O.sposobplatn, O.kontridn AS KontrIdn, SUBSTRING(O.KontrNazwa, 1, 50) AS Kontrahent, O.rozrachunek,
           O.brutto, O.zaplacono, O.datasprzed, O.datawystaw, O.dataplatnosci, O.nrdokkas, O.grupaoper, O.opis,
           SUBSTRING(O.uwagi, 1, 250) AS uwagi,
           ROUND(IF(O.nierozliczony, TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci),
                    TO_DAYS(O.datarozliczenia) - TO_DAYS(O.dataplatnosci)), 0) AS Dni
      FROM opng O LEFT JOIN platnosc P ON O.sposobplatn = P.idn
     WHERE v_payer IS NOT NULL AND v_payer <> '' AND O.PlatnikGUID = v_payer AND O.CWN = 1 AND O.CKwota > 0
       AND O.deleted = 0 AND O.rozrachunek = 1 AND ABS(IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) > 0.009
       AND (IFNULL(p_a, '') = '0' OR TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci) > v_days)
     ORDER BY O.dataplatnosci, O.idn;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja danych wydruku.';
  END IF;
END
