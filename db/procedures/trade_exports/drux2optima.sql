CREATE OR REPLACE PROCEDURE drux2optima(IN p_action VARCHAR(50), IN p_od VARCHAR(30), IN p_do VARCHAR(30),
                                        IN p4 VARCHAR(255), OUT p_count INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The VAT registers of a period for the outside accounting program.
  --   'data.prepare' (first day, last day as yyyy-mm-dd): the session's
  --     table t_drux2optima made anew with the stored sales (kinds 1 to 4)
  --     and purchase (kinds 5 to 8) invoices and bills issued in the period
  --     that the session's person sees; p_count their number. A date that
  --     is no date, or a period of more than 366 days, is refused.
  --   'xml.create': one row _RepContent, the XML of the prepared documents
  --     (a sales and a purchase register, each document with its
  --     counterparty and its net and VAT per rate); p_count their number.
  -- The session's table is read as data only: documents are read again
  -- with the person's visibility.
BEGIN
  DECLARE v_od, v_do DATE DEFAULT NULL;
  DECLARE v_gcl BIGINT DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_sale, v_purchase MEDIUMTEXT DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  SET p_count = 0;
  IF p_action = 'data.prepare' THEN
    IF IFNULL(p_od, '') NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' OR IFNULL(p_do, '') NOT REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$'
       OR STR_TO_DATE(p_od, '%Y-%m-%d') IS NULL OR STR_TO_DATE(p_do, '%Y-%m-%d') IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy okres eksportu.';
    END IF;
    SET v_od = STR_TO_DATE(p_od, '%Y-%m-%d'), v_do = STR_TO_DATE(p_do, '%Y-%m-%d');
    IF v_do < v_od OR DATEDIFF(v_do, v_od) > 366 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy okres eksportu.';
    END IF;
    DROP TEMPORARY TABLE IF EXISTS t_drux2optima;
    CREATE TEMPORARY TABLE t_drux2optima (GUID VARCHAR(38) NOT NULL PRIMARY KEY)
      DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
    INSERT INTO t_drux2optima (GUID)
      SELECT o.GUID FROM @AUTH@.opng o
       WHERE o.datawystaw BETWEEN v_od AND v_do AND o.rodzaj BETWEEN 1 AND 8 AND o.deleted = 0 AND o.tymczasowa = 0
         AND o.nrdokfin <> 'LOCKED' AND TRIM(o.nrdokfin) <> ''
         AND _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0;
    SET p_count = ROW_COUNT();
  ELSEIF p_action = 'xml.create' THEN
    SET SESSION group_concat_max_len = 268435456;
    BEGIN
      DECLARE EXIT HANDLER FOR 1146, 1054 SET p_count = 0;
      DROP TEMPORARY TABLE IF EXISTS t_drux2optima_sel;
      CREATE TEMPORARY TABLE t_drux2optima_sel (GUID VARCHAR(38) NOT NULL PRIMARY KEY)
        DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
      INSERT IGNORE INTO t_drux2optima_sel (GUID)
        SELECT LEFT(CONVERT(CAST(t.GUID AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 38) FROM t_drux2optima t;
    END;
    -- Net and VAT per rate of each document, beside the documents.
    DROP TEMPORARY TABLE IF EXISTS t_drux2optima_vat;
    CREATE TEMPORARY TABLE t_drux2optima_vat (GUID VARCHAR(38) NOT NULL, idnvat INT NOT NULL, net DECIMAL(24, 6),
                                              vat DECIMAL(24, 6), PRIMARY KEY (GUID, idnvat))
      DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
    BEGIN
      DECLARE CONTINUE HANDLER FOR 1146 BEGIN END;
      INSERT INTO t_drux2optima_vat (GUID, idnvat, net, vat)
        SELECT p.GUIDNg, IFNULL(p.idnvat, -1), SUM(p.wartnet), SUM(p.wartvat)
          FROM t_drux2optima_sel s JOIN @AUTH@.oppo p ON p.GUIDNg = s.GUID AND p.deleted = 0
         GROUP BY p.GUIDNg, IFNULL(p.idnvat, -1);
      SELECT COUNT(*),
             GROUP_CONCAT(IF(x.rodzaj <= 4, x.doc, NULL) ORDER BY x.datawystaw, x.idn SEPARATOR ''),
             GROUP_CONCAT(IF(x.rodzaj >= 5, x.doc, NULL) ORDER BY x.datawystaw, x.idn SEPARATOR '')
        INTO p_count, v_sale, v_purchase
        FROM (SELECT o2.GUID, o2.rodzaj, o2.datawystaw, o2.idn,
                     CONCAT('<DOKUMENT><ID_ZRODLA>', _xml_tekst(o2.GUID), '</ID_ZRODLA><NUMER>', _xml_tekst(TRIM(o2.nrdokfin)),
                            '</NUMER><KOREKTA>', IF(o2.rodzaj IN (3, 4, 7, 8), 'Tak', 'Nie'), '</KOREKTA>',
                            IF(o2.rodzaj IN (3, 4, 7, 8), CONCAT('<NUMER_KORYGOWANEGO>', _xml_tekst(o2.korektanrdokfin),
                                                                 '</NUMER_KORYGOWANEGO>'), ''),
                            '<DATA_WYSTAWIENIA>', DATE_FORMAT(o2.datawystaw, '%Y-%m-%d'), '</DATA_WYSTAWIENIA>',
                            '<DATA_OPERACJI>', DATE_FORMAT(IFNULL(o2.datasprzed, o2.datawystaw), '%Y-%m-%d'),
                            '</DATA_OPERACJI>', IF(o2.dataplatnosci IS NULL, '',
                              CONCAT('<TERMIN>', DATE_FORMAT(o2.dataplatnosci, '%Y-%m-%d'), '</TERMIN>')),
                            '<PODMIOT><KOD>', _xml_tekst(o2.kontrsymbol), '</KOD><NIP>', _xml_tekst(o2.Kontrnip),
                            '</NIP><NAZWA>', _xml_tekst(o2.KontrNazwa), '</NAZWA><ADRES>', _xml_tekst(o2.KontrAdres),
                            '</ADRES></PODMIOT><WALUTA>', IF(IFNULL(o2.waluta, 0) = 0, 'PLN', _xml_tekst(o2.WalutaSymbol)),
                            '</WALUTA><KURS>', _xml_kwota(IF(IFNULL(o2.waluta, 0) = 0, 1, o2.kurs), 4), '</KURS><POZYCJE>',
                            IFNULL((SELECT GROUP_CONCAT(CONCAT('<POZYCJA><STAWKA_VAT>', _xml_tekst(IFNULL(v.shortname, '')),
                                                               '</STAWKA_VAT><NETTO>', _xml_kwota(r.net, 2), '</NETTO><VAT>',
                                                               _xml_kwota(r.vat, 2), '</VAT></POZYCJA>')
                                                        ORDER BY r.idnvat SEPARATOR '')
                                      FROM t_drux2optima_vat r LEFT JOIN @AUTH@.erp_vat v ON v.ID = r.idnvat
                                     WHERE r.GUID = o2.GUID), ''),
                            '</POZYCJE><RAZEM_NETTO>', _xml_kwota(o2.netto, 2), '</RAZEM_NETTO><RAZEM_VAT>',
                            _xml_kwota(o2.vat, 2), '</RAZEM_VAT><RAZEM_BRUTTO>', _xml_kwota(o2.brutto, 2),
                            '</RAZEM_BRUTTO></DOKUMENT>') AS doc
                FROM t_drux2optima_sel s2 JOIN @AUTH@.opng o2 ON o2.GUID = s2.GUID
               WHERE o2.deleted = 0 AND _opng_rejestr_widzi(_sys_session_person(), o2.ugrpGUID) <> 0) x;
    END;
    DROP TEMPORARY TABLE IF EXISTS t_drux2optima_vat;
    DROP TEMPORARY TABLE IF EXISTS t_drux2optima_sel;
    SET SESSION group_concat_max_len = v_gcl;
    SELECT CONCAT('<?xml version="1.0" encoding="UTF-8"?>', '\r\n', '<EKSPORT_REJESTROW_VAT><WERSJA>1.0</WERSJA>',
                  '<SYSTEM>Tarnik</SYSTEM><REJESTR_SPRZEDAZY_VAT>', IFNULL(v_sale, ''),
                  '</REJESTR_SPRZEDAZY_VAT><REJESTR_ZAKUPOW_VAT>', IFNULL(v_purchase, ''),
                  '</REJESTR_ZAKUPOW_VAT></EKSPORT_REJESTROW_VAT>') AS _RepContent;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja eksportu.';
  END IF;
END
