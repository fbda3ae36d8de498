CREATE OR REPLACE PROCEDURE zelto_rozrach_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- 'Ustaw_Date_Rozliczenia_ALL' (p1 a document): the settlement states
  -- and dates of the document and its partners (zelto_rozrach_rozlicz).
  -- The settlement state of a counterparty (p1 its GUID), over the open
  -- documents of its payer (the counterparty's payer, or itself) that the
  -- session's person sees, the remainder guarded as in the settlements list
  -- and open from one grosz:
  --   'SELECT_NIEROZLICZONE_DOC' the unsettled documents, oldest due first
  --   'SELECT_SHORT_INFO'        the summary rows (r_info, r_Value, r_Descr)
  --   'KONTRAH_LIMITY_INFO'      the limits of a counterparty (p1 its GUID, p2
  --       'K') or of a document's counterparty (p1 the document's GUID, p2
  --       'OP' from opng or 'ZM' from zmng): one row (result, info), result 0
  --       within the limits, 1 over them (info is the question), 2 refused
  --       (blocked sales, or no such counterparty). The open amounts are the
  --       payer's settlement documents in opng (until settlements are kept
  --       that is the documents' own CKwota and CRozliczone); the document
  --       itself is left out.
BEGIN
  DECLARE v_kontr VARCHAR(38) DEFAULT NULL;
  DECLARE v_doc VARCHAR(38) DEFAULT '';
  DECLARE v_payer VARCHAR(38) DEFAULT NULL;
  DECLARE v_name VARCHAR(250) DEFAULT '';
  DECLARE v_blocked INT DEFAULT 0;
  DECLARE v_nolimit INT DEFAULT 0;
  DECLARE v_credit DECIMAL(19, 4) DEFAULT 0;
  DECLARE v_factoring DECIMAL(19, 4) DEFAULT 0;
  DECLARE v_delay INT DEFAULT 0;
  DECLARE v_open_credit DECIMAL(19, 4) DEFAULT 0;
  DECLARE v_open_factoring DECIMAL(19, 4) DEFAULT 0;
  DECLARE v_days INT DEFAULT 0;
  DECLARE v_info TEXT DEFAULT '';
  DECLARE v_person VARCHAR(38) DEFAULT NULL;

  IF p_action = 'Ustaw_Date_Rozliczenia_ALL' THEN
    CALL zelto_rozrach_rozlicz('ROZLICZ.DATY.ALL', p1, '', '', '', '');
  ELSEIF p_action IN ('SELECT_NIEROZLICZONE_DOC', 'SELECT_SHORT_INFO') THEN
    SELECT IF(IFNULL(PlatnikGUID, '') = '', GUID, PlatnikGUID) INTO v_payer
      FROM kontrah WHERE GUID = IFNULL(p1, '') LIMIT 1;
    SET v_person = _sys_session_person();
    DROP TEMPORARY TABLE IF EXISTS _rozrach_kontrah_stan;
    CREATE TEMPORARY TABLE _rozrach_kontrah_stan ENGINE = MEMORY
      SELECT O.GUID, LEFT(IFNULL(RS.opis, ''), 10) AS RodzajStr,
             CAST(CASE WHEN O.rodzaj IN (20, 21, 22) THEN O.nrdokkas WHEN O.rodzaj IN (36, 37) THEN O.nrraportu
                       ELSE O.nrdokfin END AS CHAR(50)) AS NrDokFin,
             O.datawystaw AS Datawystaw, O.dataplatnosci AS DataPlatnosci, O.CWN,
             CAST(IF(O.CWN, O.CKwota, -O.CKwota) AS DECIMAL(15, 2)) AS CKwota,
             CAST(IF((O.kurs_rozliczen = 0 AND O.rodzaj NOT IN (20, 21, 36, 37)) OR O.To_RK, 0,
                     IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone) AS DECIMAL(15, 2)) AS CPozostalo,
             CAST(O.CRozliczone AS DECIMAL(15, 2)) AS CRozliczone,
             TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci) AS Dni, O.datasprzed AS DataSprzed,
             CAST(IFNULL(P.nazwa, '') AS CHAR(50)) AS NazwaPlatnosci, CAST(O.opis AS CHAR(250)) AS Opis
        FROM opng O
        LEFT JOIN operdoc RS ON RS.rodzaj = O.rodzaj
        LEFT JOIN platnosc P ON P.idn = O.sposobplatn
       WHERE v_payer IS NOT NULL AND O.PlatnikGUID = v_payer AND O.deleted = 0 AND O.rozrachunek = 1
         AND O.tymczasowa < 2
         AND ABS(IF((O.kurs_rozliczen = 0 AND O.rodzaj NOT IN (20, 21, 36, 37)) OR O.To_RK, 0,
                    IF(O.CWN, O.CKwotaWal, -O.CKwotaWal) - O.CRozliczoneWal)) >= 0.01
         AND (IFNULL(O.ugrpGUID, '') = '' OR _opng_rejestr_widzi(v_person, O.ugrpGUID) <> 0);
    IF p_action = 'SELECT_NIEROZLICZONE_DOC' THEN
      SELECT `GUID`, RodzajStr, NrDokFin, Datawystaw, DataPlatnosci, CKwota, CPozostalo, CRozliczone, Dni,
             DataSprzed, NazwaPlatnosci, Opis
        FROM _rozrach_kontrah_stan ORDER BY DataPlatnosci, Datawystaw, NrDokFin;
    ELSE
      SELECT 'Należności' AS r_info, FORMAT(IFNULL(SUM(IF(CWN, CPozostalo, 0)), 0), 2, 'pl_PL') AS r_Value,
             CONCAT('dokumentów: ', SUM(CWN <> 0)) AS r_Descr FROM _rozrach_kontrah_stan
      UNION ALL
      SELECT 'Zobowiązania', FORMAT(IFNULL(-SUM(IF(CWN, 0, CPozostalo)), 0), 2, 'pl_PL'),
             CONCAT('dokumentów: ', SUM(CWN = 0)) FROM _rozrach_kontrah_stan
      UNION ALL
      SELECT 'Saldo', FORMAT(IFNULL(SUM(CPozostalo), 0), 2, 'pl_PL'),
             IF(IFNULL(SUM(CPozostalo), 0) < 0, 'na korzyść kontrahenta', '') FROM _rozrach_kontrah_stan
      UNION ALL
      SELECT 'Przeterminowane', FORMAT(IFNULL(SUM(IF(Dni > 0, CPozostalo, 0)), 0), 2, 'pl_PL'),
             CONCAT('dokumentów: ', IFNULL(SUM(Dni > 0), 0)) FROM _rozrach_kontrah_stan
      UNION ALL
      SELECT 'Największe opóźnienie', CAST(GREATEST(IFNULL(MAX(Dni), 0), 0) AS CHAR), 'dni'
        FROM _rozrach_kontrah_stan;
    END IF;
    DROP TEMPORARY TABLE IF EXISTS _rozrach_kontrah_stan;
  ELSEIF p_action = 'KONTRAH_LIMITY_INFO' THEN
    IF p2 = 'K' THEN
      SET v_kontr = p1;
    ELSEIF p2 = 'OP' THEN
      SELECT kontrGUID INTO v_kontr FROM opng WHERE GUID = p1 LIMIT 1;
      SET v_doc = p1;
    ELSEIF p2 = 'ZM' THEN
      SELECT kontrGUID INTO v_kontr FROM zmng WHERE GUID = p1 LIMIT 1;
      SET v_doc = p1;
    END IF;
    SELECT IF(PlatnikGUID = '', GUID, PlatnikGUID), Nazwa, Blokujsprzedaz, no_limit
      INTO v_payer, v_name, v_blocked, v_nolimit
      FROM kontrah WHERE GUID = v_kontr LIMIT 1;
    IF v_payer IS NULL THEN
      SELECT 2 AS result, 'Nie znaleziono kontrahenta.' AS info;
    ELSEIF v_blocked <> 0 THEN
      SELECT 2 AS result, CONCAT('Kontrahent ', v_name, ' ma zablokowaną sprzedaż w systemie.') AS info;
    ELSEIF v_nolimit >= 1 THEN
      SELECT 0 AS result, '' AS info;
    ELSE
      SELECT kredyt + kredyt_tymczasowy, faktoring, limitopoznienia INTO v_credit, v_factoring, v_delay
        FROM kontrah WHERE GUID = v_payer LIMIT 1;
      SELECT IFNULL(SUM(IF(P.rodzaj IN (3, 4), IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone, 0)), 0),
             IFNULL(SUM(IF(P.rodzaj IN (3, 4), 0, IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone)), 0),
             IFNULL(MAX(IF(O.rodzaj IN (0, 1, 2, 43, 50, 56, 80),
                           TO_DAYS(CURRENT_DATE) - TO_DAYS(O.dataplatnosci), 0)), 0)
        INTO v_open_factoring, v_open_credit, v_days
        FROM opng O LEFT JOIN platnosc P ON O.sposobplatn = P.idn
       WHERE O.platnikGUID = v_payer AND O.rozrachunek = 1 AND O.deleted = 0 AND O.GUID <> v_doc
         AND IF(O.CWN, O.CKwota, -O.CKwota) - O.CRozliczone <> 0;
      IF v_days > v_delay THEN
        SET v_info = CONCAT('Kontrahent ma nierozliczone faktury powyżej ', v_delay, ' dni.');
      END IF;
      IF v_open_credit > v_credit THEN
        SET v_info = CONCAT_WS('\n', NULLIF(v_info, ''),
                               CONCAT('Kredyt kontrahenta (', FORMAT(v_open_credit, 2, 'pl_PL'),
                                      ') przekracza limit (', FORMAT(v_credit, 2, 'pl_PL'), ').'));
      END IF;
      IF v_open_factoring > v_factoring THEN
        SET v_info = CONCAT_WS('\n', NULLIF(v_info, ''),
                               CONCAT('Faktoring kontrahenta (', FORMAT(v_open_factoring, 2, 'pl_PL'),
                                      ') przekracza limit (', FORMAT(v_factoring, 2, 'pl_PL'), ').'));
      END IF;
      IF v_info = '' THEN
        SELECT 0 AS result, '' AS info;
      ELSE
        SELECT 1 AS result, CONCAT(v_info, '\nCzy mimo to kontynuować?') AS info;
      END IF;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_rozrach_tools: nieznana operacja.';
  END IF;
END
