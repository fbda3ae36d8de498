CREATE OR REPLACE PROCEDURE zelto_rozrach_tools(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                                IN p3 VARCHAR(255), IN p4 VARCHAR(255), IN p5 VARCHAR(255))
  READS SQL DATA SQL SECURITY INVOKER
  -- 'Ustaw_Date_Rozliczenia_ALL' (p1 a document): the settlement states
  -- and dates of the document and its partners (zelto_rozrach_rozlicz).
  -- The settlement state of a counterparty (p1 its GUID). Settlements are
  -- not kept yet, so both lists answer with their columns and no rows:
  --   'SELECT_NIEROZLICZONE_DOC' the unsettled documents
  --   'SELECT_SHORT_INFO'        the summary (r_info, r_Value, r_Descr)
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

  IF p_action = 'Ustaw_Date_Rozliczenia_ALL' THEN
    CALL zelto_rozrach_rozlicz('ROZLICZ.DATY.ALL', p1, '', '', '', '');
  ELSEIF p_action = 'SELECT_NIEROZLICZONE_DOC' THEN
    SELECT CAST('' AS CHAR(38)) AS `GUID`, CAST('' AS CHAR(10)) AS RodzajStr, CAST('' AS CHAR(50)) AS NrDokFin,
           CAST(NULL AS DATE) AS Datawystaw, CAST(NULL AS DATE) AS DataPlatnosci,
           CAST(0 AS DECIMAL(15, 2)) AS CKwota, CAST(0 AS DECIMAL(15, 2)) AS CPozostalo,
           CAST(0 AS DECIMAL(15, 2)) AS CRozliczone, 0 AS Dni, CAST(NULL AS DATE) AS DataSprzed,
           CAST('' AS CHAR(50)) AS NazwaPlatnosci, CAST('' AS CHAR(250)) AS Opis
     LIMIT 0;
  ELSEIF p_action = 'SELECT_SHORT_INFO' THEN
    SELECT CAST('' AS CHAR(100)) AS r_info, CAST('' AS CHAR(50)) AS r_Value, CAST('' AS CHAR(250)) AS r_Descr
     LIMIT 0;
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
