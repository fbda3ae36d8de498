CREATE OR REPLACE PROCEDURE _jpkv7_xml(IN p_guid VARCHAR(38), OUT p_xml LONGTEXT CHARACTER SET utf8mb4,
                                       OUT p_def INT, OUT p_src_no VARCHAR(60), OUT p_file VARCHAR(120))
  READS SQL DATA SQL SECURITY DEFINER
  -- The JPK_V7 file of the declaration p_guid: JPK_V7M for a monthly one
  -- (RodzajDekl 1), JPK_V7K for a quarterly one (2, miesiac the month; the
  -- declaration part only in a quarter's last month, over the quarter). A
  -- period from February 2026 is written in the schema version (3), an
  -- earlier one in (2). The records are the month's documents of the VAT
  -- registers (kinds with a register, not deleted, not temporary; the VAT
  -- date, else the sale date, else the issue date): sales and the tax due of
  -- purchases the buyer settles (intra-community acquisitions, imported
  -- services, domestic reverse charge) in SprzedazWiersz, purchases with
  -- deductible tax in ZakupWiersz; amounts by the documents' VAT table (in
  -- złoty), marks from their GTU codes (jpkgtu), procedure marks (jpkflags)
  -- and document type (jpkTyp). p_def the form row, p_src_no the period
  -- text, p_file the file name. The records stay in the session's
  -- t_jpkv7_rows (strona 'S' sales, 'Z' purchases, okres the month).
  -- Internal: called by e_dekl_vat_tools (not granted).
BEGIN
  DECLARE v_rok, v_mies, v_kind, v_cel INT;
  DECLARE v_v3 INT;
  DECLARE v_od, v_do, v_qod DATE;
  DECLARE v_us VARCHAR(10) CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE v_email, v_tel, v_nip, v_name, v_reason VARCHAR(300) CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE v_ns VARCHAR(100) CHARACTER SET utf8mb4;
  DECLARE v_head, v_decl, v_sales, v_buys LONGTEXT CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE v_ns_count, v_nb_count INT DEFAULT 0;
  DECLARE v_due, v_input DECIMAL(18, 2) DEFAULT 0;
  DECLARE P_10, P_11, P_12, P_13, P_14, P_15, P_16, P_17, P_18, P_19, P_20, P_21, P_22, P_23, P_24, P_25, P_26, P_27,
          P_28, P_29, P_30, P_31, P_32, P_33, P_34, P_35, P_36, P_37, P_38, P_39, P_40, P_41, P_42, P_43, P_44, P_45,
          P_46, P_47, P_48, P_49, P_50, P_51, P_52, P_53, P_54, P_62 BIGINT DEFAULT 0;
  DECLARE v_term VARCHAR(6) DEFAULT '';
  DECLARE v_p540, v_p55, v_p56, v_p560 INT DEFAULT 0;
  DECLARE v_part INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR 1301
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Plik JPK_V7 przekracza rozmiar, który przyjmuje serwer bazy (max_allowed_packet); zwiększ go w ustawieniach serwera.';

  SET SESSION group_concat_max_len = GREATEST(@@group_concat_max_len, @@max_allowed_packet);
  SELECT v.rok, v.miesiac, v.RodzajDekl, v.CelZlozenia, IFNULL(u.kod_urzedu, ''), v.email, v.tel_kontakt,
         v.przyczyna_ORD_ZU, v.P_39, v.P_49, v.P_50, v.P_52, v.P_54, v.P_540, v.P_55, v.P_56, v.P_560
    INTO v_rok, v_mies, v_kind, v_cel, v_us, v_email, v_tel, v_reason, P_39, P_49, P_50, P_52, P_54, v_p540, v_p55,
         v_p56, v_p560
    FROM @AUTH@.zelto_dekl_jpkv7 v LEFT JOIN @AUTH@.US u ON u.GUID = v.US_GUID
   WHERE v.GUID = p_guid AND v.deleted = 0;
  IF v_rok IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej deklaracji JPK_V7.';
  END IF;
  IF v_mies NOT BETWEEN 1 AND 12 OR v_rok < 2020 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Niepoprawny okres deklaracji JPK_V7.';
  END IF;
  IF v_us = '' THEN
    SELECT IFNULL(u.kod_urzedu, '') INTO v_us FROM @AUTH@.US u WHERE u.GUID = _e_doc_firm('US_GUID');
  END IF;
  IF IFNULL(v_us, '') = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Wskaż urząd skarbowy deklaracji lub w danych firmy (kod urzędu).';
  END IF;
  IF v_email = '' THEN
    SET v_email = _e_doc_firm('Email');
  END IF;
  IF v_email NOT LIKE '%_@_%' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Podaj adres e-mail podatnika w danych firmy lub w deklaracji.';
  END IF;
  SET v_nip = _e_doc_firm('NIP'), v_name = _e_doc_firm('Pelna_nazwa');
  IF v_nip NOT REGEXP '^[0-9]{10}$' OR v_name = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Uzupełnij NIP i pełną nazwę firmy w danych firmy.';
  END IF;
  SET v_od = MAKEDATE(v_rok, 1) + INTERVAL (v_mies - 1) MONTH;
  SET v_do = v_od + INTERVAL 1 MONTH - INTERVAL 1 DAY;
  SET v_qod = MAKEDATE(v_rok, 1) + INTERVAL (3 * ((v_mies - 1) DIV 3)) MONTH;
  SET v_v3 = v_od >= '2026-02-01';
  SELECT owner_doc_id INTO p_def FROM @AUTH@.e_doc_def
   WHERE doc_type = IF(v_kind = 2, 'JPKV7K', 'JPKV7M') AND form_ver = IF(v_v3, 3, 2) LIMIT 1;
  SET v_ns = CASE WHEN v_v3 AND v_kind = 2 THEN 'http://crd.gov.pl/wzor/2025/12/19/14089/'
                  WHEN v_v3 THEN 'http://crd.gov.pl/wzor/2025/12/19/14090/'
                  WHEN v_kind = 2 THEN 'http://crd.gov.pl/wzor/2021/12/27/11149/'
                  ELSE 'http://crd.gov.pl/wzor/2021/12/27/11148/' END;
  SET p_src_no = CONCAT(LPAD(v_mies, 2, '0'), '/', v_rok), p_file = CONCAT('JPKV7_', v_rok, '_', v_mies, '.xml');

  -- The records: one row per document and side (sale 'S' or purchase 'Z').
  DROP TEMPORARY TABLE IF EXISTS t_jpkv7_rows;
  CREATE TEMPORARY TABLE t_jpkv7_rows (
    strona CHAR(1) NOT NULL, idn INT NOT NULL, okres DATE NULL, kraj VARCHAR(2), nip VARCHAR(30), nazwa VARCHAR(250),
    dowod VARCHAR(60), data_wyst DATE, data_sprz DATE, typ INT, gtu VARCHAR(255), flagi VARCHAR(255),
    K_10 DECIMAL(18,2) DEFAULT 0, K_11 DECIMAL(18,2) DEFAULT 0, K_12 DECIMAL(18,2) DEFAULT 0, K_13 DECIMAL(18,2) DEFAULT 0,
    K_15 DECIMAL(18,2) DEFAULT 0, K_16 DECIMAL(18,2) DEFAULT 0, K_17 DECIMAL(18,2) DEFAULT 0, K_18 DECIMAL(18,2) DEFAULT 0,
    K_19 DECIMAL(18,2) DEFAULT 0, K_20 DECIMAL(18,2) DEFAULT 0, K_21 DECIMAL(18,2) DEFAULT 0, K_22 DECIMAL(18,2) DEFAULT 0,
    K_23 DECIMAL(18,2) DEFAULT 0, K_24 DECIMAL(18,2) DEFAULT 0, K_27 DECIMAL(18,2) DEFAULT 0, K_28 DECIMAL(18,2) DEFAULT 0,
    K_29 DECIMAL(18,2) DEFAULT 0, K_30 DECIMAL(18,2) DEFAULT 0, K_31 DECIMAL(18,2) DEFAULT 0, K_32 DECIMAL(18,2) DEFAULT 0,
    K_42 DECIMAL(18,2) DEFAULT 0, K_43 DECIMAL(18,2) DEFAULT 0,
    lp INT NOT NULL DEFAULT 0, x TEXT NULL,
    KEY (strona, okres), KEY (strona, lp)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
  INSERT INTO t_jpkv7_rows (strona, idn, okres, kraj, nip, nazwa, dowod, data_wyst, data_sprz, typ, gtu, flagi,
                            K_10, K_11, K_12, K_13, K_15, K_16, K_17, K_18, K_19, K_20, K_21, K_22)
  SELECT 'S', x.idn, x.okres, x.kraj, x.nip, x.nazwa, x.dowod, x.datawystaw, x.datasprzed, x.jpkTyp, x.jpkgtu, x.jpkflags,
         x.zw, x.np, IF(x.ue, x.np, 0), IF(x.ue OR x.obcy, 0, x.n0), x.n5, x.v5, x.n8, x.v8, x.n23, x.v23,
         IF(x.ue, x.n0, 0), IF(x.obcy AND NOT x.ue, x.n0, 0)
    FROM (SELECT o.idn, DATE_FORMAT(IFNULL(o.data_vat, IFNULL(o.datasprzed, o.datawystaw)), '%Y-%m-01') AS okres,
                 IF(UPPER(LEFT(o.Kontrnip, 2)) REGEXP '^[A-Z]{2}$', UPPER(LEFT(o.Kontrnip, 2)), 'PL') AS kraj,
                 REGEXP_REPLACE(IF(UPPER(LEFT(o.Kontrnip, 2)) REGEXP '^[A-Z]{2}$', SUBSTRING(o.Kontrnip, 3), o.Kontrnip),
                                '[^0-9A-Za-z]', '') AS nip,
                 o.KontrNazwa AS nazwa, o.nrdokfin AS dowod, o.datawystaw, o.datasprzed, o.jpkTyp, o.jpkgtu, o.jpkflags,
                 UPPER(LEFT(o.Kontrnip, 2)) IN ('AT','BE','BG','CY','CZ','DE','DK','EE','EL','ES','FI','FR','HR','HU','IE',
                                               'IT','LT','LU','LV','MT','NL','PT','RO','SE','SI','SK','XI') AS ue,
                 UPPER(LEFT(o.Kontrnip, 2)) REGEXP '^[A-Z]{2}$' AND UPPER(LEFT(o.Kontrnip, 2)) <> 'PL' AS obcy,
                 o.tabwartnetto6 AS zw, o.tabwartnetto4 + o.tabwartnetto14 AS np, o.tabwartnetto5 AS n0,
                 o.tabwartnetto9 AS n5, o.tabwartvat9 AS v5, o.tabwartnetto2 + o.tabwartnetto11 AS n8,
                 o.tabwartvat2 + o.tabwartvat11 AS v8, o.tabwartnetto1 + o.tabwartnetto10 AS n23,
                 o.tabwartvat1 + o.tabwartvat10 AS v23
            FROM @AUTH@.opng o JOIN @AUTH@.operdoc d ON d.rodzaj = o.rodzaj AND d.RV_Id <> 0 AND d.grupa = 0
           WHERE o.deleted = 0 AND o.tymczasowa = 0
             AND IFNULL(o.data_vat, IFNULL(o.datasprzed, o.datawystaw)) BETWEEN IF(v_kind = 2, v_qod, v_od) AND v_do) x;
  -- Purchases: the deductible tax, and the tax due of a purchase the buyer
  -- settles (the reverse-charge column of its VAT table) at 23 %.
  INSERT INTO t_jpkv7_rows (strona, idn, okres, kraj, nip, nazwa, dowod, data_wyst, data_sprz, typ, gtu, flagi,
                            K_23, K_24, K_27, K_28, K_29, K_30, K_31, K_32, K_42, K_43)
  SELECT 'Z', x.idn, x.okres, x.kraj, x.nip, x.nazwa, x.dowod, x.datawystaw, x.datawplywu, x.jpkTyp, '', x.jpkflags,
         IF(x.ue AND x.towar, x.rc, 0), IF(x.ue AND x.towar, ROUND(x.rc * 0.23, 2), 0),
         0, 0,
         IF(x.obcy AND NOT (x.ue AND x.towar), x.rc, 0), IF(x.obcy AND NOT (x.ue AND x.towar), ROUND(x.rc * 0.23, 2), 0),
         IF(x.obcy, 0, x.rc), IF(x.obcy, 0, ROUND(x.rc * 0.23, 2)),
         x.net + x.rc, x.vat + ROUND(x.rc * 0.23, 2)
    FROM (SELECT o.idn, DATE_FORMAT(IFNULL(o.data_vat, IFNULL(o.datasprzed, o.datawystaw)), '%Y-%m-01') AS okres,
                 IF(UPPER(LEFT(o.Kontrnip, 2)) REGEXP '^[A-Z]{2}$', UPPER(LEFT(o.Kontrnip, 2)), 'PL') AS kraj,
                 REGEXP_REPLACE(IF(UPPER(LEFT(o.Kontrnip, 2)) REGEXP '^[A-Z]{2}$', SUBSTRING(o.Kontrnip, 3), o.Kontrnip),
                                '[^0-9A-Za-z]', '') AS nip,
                 o.KontrNazwa AS nazwa, o.nrdokfin AS dowod, o.datawystaw, o.datawplywu, o.jpkTyp, o.jpkflags,
                 UPPER(LEFT(o.Kontrnip, 2)) IN ('AT','BE','BG','CY','CZ','DE','DK','EE','EL','ES','FI','FR','HR','HU','IE',
                                               'IT','LT','LU','LV','MT','NL','PT','RO','SE','SI','SK','XI') AS ue,
                 UPPER(LEFT(o.Kontrnip, 2)) REGEXP '^[A-Z]{2}$' AND UPPER(LEFT(o.Kontrnip, 2)) <> 'PL' AS obcy,
                 FIND_IN_SET('USL', REPLACE(o.jpkflags, ' ', '')) = 0 AS towar,
                 o.tabwartnetto14 AS rc,
                 o.tabwartnetto1 + o.tabwartnetto2 + o.tabwartnetto3 + o.tabwartnetto7 + o.tabwartnetto8 + o.tabwartnetto9
                   + o.tabwartnetto10 + o.tabwartnetto11 + o.tabwartnetto12 AS net,
                 o.tabwartvat1 + o.tabwartvat2 + o.tabwartvat3 + o.tabwartvat7 + o.tabwartvat8 + o.tabwartvat9
                   + o.tabwartvat10 + o.tabwartvat11 + o.tabwartvat12 AS vat
            FROM @AUTH@.opng o JOIN @AUTH@.operdoc d ON d.rodzaj = o.rodzaj AND d.RV_Id <> 0 AND d.grupa = 1
           WHERE o.deleted = 0 AND o.tymczasowa = 0
             AND IFNULL(o.data_vat, IFNULL(o.datasprzed, o.datawystaw)) BETWEEN IF(v_kind = 2, v_qod, v_od) AND v_do) x;
  -- The tax due of a reverse-charge purchase is a record of the sales side too.
  INSERT INTO t_jpkv7_rows (strona, idn, okres, kraj, nip, nazwa, dowod, data_wyst, data_sprz, typ, gtu, flagi,
                            K_23, K_24, K_29, K_30, K_31, K_32)
  SELECT 'S', idn, okres, kraj, nip, nazwa, dowod, data_wyst, data_sprz, 2, '', '', K_23, K_24, K_29, K_30, K_31, K_32
    FROM t_jpkv7_rows WHERE strona = 'Z' AND (K_23 <> 0 OR K_29 <> 0 OR K_31 <> 0);
  UPDATE t_jpkv7_rows SET K_23 = 0, K_24 = 0, K_29 = 0, K_30 = 0, K_31 = 0, K_32 = 0 WHERE strona = 'Z';
  DELETE FROM t_jpkv7_rows WHERE strona = 'Z' AND K_42 = 0 AND K_43 = 0;

  -- The records of the file's month.
  SELECT COUNT(*), IFNULL(SUM(IF(typ = 3, 0, K_16 + K_18 + K_20 + K_24 + K_28 + K_30 + K_32)), 0)
    INTO v_ns_count, v_due FROM t_jpkv7_rows WHERE strona = 'S' AND okres = v_od;
  SELECT COUNT(*), IFNULL(SUM(K_43), 0) INTO v_nb_count, v_input FROM t_jpkv7_rows WHERE strona = 'Z' AND okres = v_od;
  -- Each record's element, then the elements in order, in parts that
  -- stay below the server's packet size.
  UPDATE t_jpkv7_rows r JOIN (SELECT t.strona, t.idn, ROW_NUMBER() OVER (ORDER BY t.data_wyst, t.dowod, t.idn) AS n
                                FROM t_jpkv7_rows t WHERE t.strona = 'S' AND t.okres = v_od) o
                          ON o.strona = r.strona AND o.idn = r.idn
     SET r.lp = o.n;
  UPDATE t_jpkv7_rows r SET r.x = CONCAT(
      '<tns:SprzedazWiersz><tns:LpSprzedazy>', r.lp, '</tns:LpSprzedazy>',
      IF(r.kraj <> 'PL', CONCAT('<tns:KodKrajuNadaniaTIN>', r.kraj, '</tns:KodKrajuNadaniaTIN>'), ''),
      '<tns:NrKontrahenta>', IF(r.nip = '', 'brak', _e_doc_xml(r.nip)), '</tns:NrKontrahenta>',
      '<tns:NazwaKontrahenta>', IF(TRIM(r.nazwa) = '', 'brak', _e_doc_xml(LEFT(r.nazwa, 256))), '</tns:NazwaKontrahenta>',
      '<tns:DowodSprzedazy>', IF(TRIM(r.dowod) = '', CONCAT('DOK-', r.idn), _e_doc_xml(r.dowod)), '</tns:DowodSprzedazy>',
      '<tns:DataWystawienia>', IFNULL(r.data_wyst, v_od), '</tns:DataWystawienia>',
      IF(r.data_sprz IS NOT NULL AND r.data_sprz <> IFNULL(r.data_wyst, v_od),
         CONCAT('<tns:DataSprzedazy>', r.data_sprz, '</tns:DataSprzedazy>'), ''),
      IF(v_v3, IF(r.typ IN (1, 2), '<tns:DI>1</tns:DI>', '<tns:BFK>1</tns:BFK>'), ''),
      CASE r.typ WHEN 1 THEN '<tns:TypDokumentu>RO</tns:TypDokumentu>' WHEN 2 THEN '<tns:TypDokumentu>WEW</tns:TypDokumentu>'
                 WHEN 3 THEN '<tns:TypDokumentu>FP</tns:TypDokumentu>' ELSE '' END,
      _jpkv7_marks(r.gtu, r.flagi),
      _jpkv7_k('K_10', r.K_10), IF(r.K_11 <> 0, CONCAT(_jpkv7_k('K_11', r.K_11), _jpkv7_k('K_12', r.K_12)), ''),
      _jpkv7_k('K_13', r.K_13), _jpkv7_pair('K_15', r.K_15, 'K_16', r.K_16), _jpkv7_pair('K_17', r.K_17, 'K_18', r.K_18),
      _jpkv7_pair('K_19', r.K_19, 'K_20', r.K_20), _jpkv7_k('K_21', r.K_21), _jpkv7_k('K_22', r.K_22),
      _jpkv7_pair('K_23', r.K_23, 'K_24', r.K_24), _jpkv7_pair('K_27', r.K_27, 'K_28', r.K_28),
      _jpkv7_pair('K_29', r.K_29, 'K_30', r.K_30), _jpkv7_pair('K_31', r.K_31, 'K_32', r.K_32),
      '</tns:SprzedazWiersz>')
   WHERE r.strona = 'S' AND r.lp > 0;
  SET v_part = 0;
  WHILE v_part * 2000 < IF('S' = 'S', v_ns_count, v_nb_count) DO
    SET v_sales = CONCAT(v_sales, IF(v_part = 0, '', '\r\n'),
                        (SELECT GROUP_CONCAT(r.x ORDER BY r.lp SEPARATOR '\r\n') FROM t_jpkv7_rows r
                          WHERE r.strona = 'S' AND r.lp BETWEEN v_part * 2000 + 1 AND v_part * 2000 + 2000));
    IF v_sales IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Plik JPK_V7 przekracza rozmiar, który przyjmuje serwer bazy (max_allowed_packet); zwiększ go w ustawieniach serwera.';
    END IF;
    SET v_part = v_part + 1;
  END WHILE;

  -- Each record's element, then the elements in order, in parts that
  -- stay below the server's packet size.
  UPDATE t_jpkv7_rows r JOIN (SELECT t.strona, t.idn, ROW_NUMBER() OVER (ORDER BY t.data_wyst, t.dowod, t.idn) AS n
                                FROM t_jpkv7_rows t WHERE t.strona = 'Z' AND t.okres = v_od) o
                          ON o.strona = r.strona AND o.idn = r.idn
     SET r.lp = o.n;
  UPDATE t_jpkv7_rows r SET r.x = CONCAT(
      '<tns:ZakupWiersz><tns:LpZakupu>', r.lp, '</tns:LpZakupu>',
      IF(r.kraj <> 'PL', CONCAT('<tns:KodKrajuNadaniaTIN>', r.kraj, '</tns:KodKrajuNadaniaTIN>'), ''),
      '<tns:NrDostawcy>', IF(r.nip = '', 'brak', _e_doc_xml(r.nip)), '</tns:NrDostawcy>',
      '<tns:NazwaDostawcy>', IF(TRIM(r.nazwa) = '', 'brak', _e_doc_xml(LEFT(r.nazwa, 256))), '</tns:NazwaDostawcy>',
      '<tns:DowodZakupu>', IF(TRIM(r.dowod) = '', CONCAT('DOK-', r.idn), _e_doc_xml(r.dowod)), '</tns:DowodZakupu>',
      '<tns:DataZakupu>', IFNULL(r.data_wyst, v_od), '</tns:DataZakupu>',
      IF(r.data_sprz IS NOT NULL, CONCAT('<tns:DataWplywu>', r.data_sprz, '</tns:DataWplywu>'), ''),
      IF(v_v3, IF(r.typ IN (1, 2, 3), '<tns:DI>1</tns:DI>', '<tns:BFK>1</tns:BFK>'), ''),
      CASE r.typ WHEN 1 THEN '<tns:DokumentZakupu>MK</tns:DokumentZakupu>'
                 WHEN 2 THEN '<tns:DokumentZakupu>VAT_RR</tns:DokumentZakupu>'
                 WHEN 3 THEN '<tns:DokumentZakupu>WEW</tns:DokumentZakupu>' ELSE '' END,
      IF(FIND_IN_SET('IMP', REPLACE(r.flagi, ' ', '')) > 0, '<tns:IMP>1</tns:IMP>', ''),
      _jpkv7_pair('K_42', r.K_42, 'K_43', r.K_43),
      '</tns:ZakupWiersz>')
   WHERE r.strona = 'Z' AND r.lp > 0;
  SET v_part = 0;
  WHILE v_part * 2000 < IF('Z' = 'S', v_ns_count, v_nb_count) DO
    SET v_buys = CONCAT(v_buys, IF(v_part = 0, '', '\r\n'),
                        (SELECT GROUP_CONCAT(r.x ORDER BY r.lp SEPARATOR '\r\n') FROM t_jpkv7_rows r
                          WHERE r.strona = 'Z' AND r.lp BETWEEN v_part * 2000 + 1 AND v_part * 2000 + 2000));
    IF v_buys IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Plik JPK_V7 przekracza rozmiar, który przyjmuje serwer bazy (max_allowed_packet); zwiększ go w ustawieniach serwera.';
    END IF;
    SET v_part = v_part + 1;
  END WHILE;

  -- The declaration: the month's (or the quarter's) sums in whole złoty.
  IF v_kind = 1 OR v_mies MOD 3 = 0 THEN
    SELECT ROUND(SUM(K_10)), ROUND(SUM(K_11)), ROUND(SUM(K_12)), ROUND(SUM(K_13)), ROUND(SUM(K_15)), ROUND(SUM(K_16)),
           ROUND(SUM(K_17)), ROUND(SUM(K_18)), ROUND(SUM(K_19)), ROUND(SUM(K_20)), ROUND(SUM(K_21)), ROUND(SUM(K_22)),
           ROUND(SUM(K_23)), ROUND(SUM(K_24)), ROUND(SUM(K_27)), ROUND(SUM(K_28)), ROUND(SUM(K_29)), ROUND(SUM(K_30)),
           ROUND(SUM(K_31)), ROUND(SUM(K_32))
      INTO P_10, P_11, P_12, P_13, P_15, P_16, P_17, P_18, P_19, P_20, P_21, P_22, P_23, P_24, P_27, P_28, P_29, P_30,
           P_31, P_32
      FROM t_jpkv7_rows WHERE strona = 'S' AND typ <> 3;
    SELECT ROUND(SUM(K_42)), ROUND(SUM(K_43)) INTO P_42, P_43 FROM t_jpkv7_rows WHERE strona = 'Z';
    SET P_10 = IFNULL(P_10, 0), P_11 = IFNULL(P_11, 0), P_12 = IFNULL(P_12, 0), P_13 = IFNULL(P_13, 0),
        P_15 = IFNULL(P_15, 0), P_16 = IFNULL(P_16, 0), P_17 = IFNULL(P_17, 0), P_18 = IFNULL(P_18, 0),
        P_19 = IFNULL(P_19, 0), P_20 = IFNULL(P_20, 0), P_21 = IFNULL(P_21, 0), P_22 = IFNULL(P_22, 0),
        P_23 = IFNULL(P_23, 0), P_24 = IFNULL(P_24, 0), P_27 = IFNULL(P_27, 0), P_28 = IFNULL(P_28, 0),
        P_29 = IFNULL(P_29, 0), P_30 = IFNULL(P_30, 0), P_31 = IFNULL(P_31, 0), P_32 = IFNULL(P_32, 0),
        P_42 = IFNULL(P_42, 0), P_43 = IFNULL(P_43, 0);
    SET P_37 = P_10 + P_11 + P_13 + P_15 + P_17 + P_19 + P_21 + P_22 + P_23 + P_25 + P_27 + P_29 + P_31;
    SET P_38 = P_16 + P_18 + P_20 + P_24 + P_26 + P_28 + P_30 + P_32 + P_33 + P_34 - P_35 - P_36;
    SET P_48 = P_39 + P_41 + P_43 + P_44 + P_45 + P_46 + P_47;
    SET P_51 = IF(P_38 - P_48 > 0, GREATEST(P_38 - P_48 - P_49 - P_50, 0), 0);
    SET P_53 = IF(P_51 > 0, 0, GREATEST(P_48 - P_38 + P_49 + P_50 + P_52, 0));
    SET P_54 = LEAST(GREATEST(P_54, 0), P_53);
    SET P_62 = P_53 - P_54;
    SET v_term = CASE WHEN v_p540 THEN 'P_540' WHEN v_p55 THEN 'P_55' WHEN v_p560 THEN 'P_560' ELSE 'P_56' END;
    SET v_decl = CONCAT(
      '<tns:Deklaracja><tns:Naglowek><tns:KodFormularzaDekl kodSystemowy="',
      CASE WHEN v_kind = 2 AND v_v3 THEN 'VAT-7K (17)' WHEN v_kind = 2 THEN 'VAT-7K (16)' WHEN v_v3 THEN 'VAT-7 (23)'
           ELSE 'VAT-7 (22)' END,
      '" kodPodatku="VAT" rodzajZobowiazania="Z" wersjaSchemy="1-0E">', IF(v_kind = 2, 'VAT-7K', 'VAT-7'),
      '</tns:KodFormularzaDekl><tns:WariantFormularzaDekl>',
      CASE WHEN v_kind = 2 AND v_v3 THEN 17 WHEN v_kind = 2 THEN 16 WHEN v_v3 THEN 23 ELSE 22 END,
      '</tns:WariantFormularzaDekl>', IF(v_kind = 2, CONCAT('<tns:Kwartal>', v_mies DIV 3, '</tns:Kwartal>'), ''),
      '</tns:Naglowek><tns:PozycjeSzczegolowe>',
      _jpkv7_k('P_10', P_10), IF(P_11 <> 0, CONCAT(_jpkv7_k('P_11', P_11), _jpkv7_k('P_12', P_12)), ''),
      _jpkv7_k('P_13', P_13), _jpkv7_pair('P_15', P_15, 'P_16', P_16), _jpkv7_pair('P_17', P_17, 'P_18', P_18),
      _jpkv7_pair('P_19', P_19, 'P_20', P_20), _jpkv7_k('P_21', P_21), _jpkv7_k('P_22', P_22),
      _jpkv7_pair('P_23', P_23, 'P_24', P_24), _jpkv7_pair('P_27', P_27, 'P_28', P_28),
      _jpkv7_pair('P_29', P_29, 'P_30', P_30), _jpkv7_pair('P_31', P_31, 'P_32', P_32),
      '<tns:P_37>', P_37, '</tns:P_37><tns:P_38>', P_38, '</tns:P_38>', _jpkv7_k('P_39', P_39),
      _jpkv7_pair('P_42', P_42, 'P_43', P_43), '<tns:P_48>', P_48, '</tns:P_48>', _jpkv7_k('P_49', P_49),
      _jpkv7_k('P_50', P_50), '<tns:P_51>', P_51, '</tns:P_51>', _jpkv7_k('P_52', P_52),
      IF(P_53 > 0, CONCAT('<tns:P_53>', P_53, '</tns:P_53>'), ''),
      IF(P_54 > 0, CONCAT('<tns:P_54>', P_54, '</tns:P_54><tns:', v_term, '>1</tns:', v_term, '>'), ''),
      IF(P_62 > 0, CONCAT('<tns:P_62>', P_62, '</tns:P_62>'), ''),
      IF(v_cel = 2 AND TRIM(v_reason) <> '', CONCAT('<tns:P_ORDZU>', _e_doc_xml(LEFT(v_reason, 240)), '</tns:P_ORDZU>'), ''),
      '</tns:PozycjeSzczegolowe><tns:Pouczenia>1</tns:Pouczenia></tns:Deklaracja>');
  END IF;

  SET p_xml = CONCAT(
    '<?xml version="1.0" encoding="UTF-8"?>', '\r\n',
    '<tns:JPK xmlns:tns="', v_ns, '" xmlns:etd="http://crd.gov.pl/xml/schematy/dziedzinowe/mf/',
    IF(v_v3, '2022/09/13', '2021/06/08'), '/eD/DefinicjeTypy/">', '\r\n',
    '<tns:Naglowek><tns:KodFormularza kodSystemowy="', IF(v_kind = 2, 'JPK_V7K', 'JPK_V7M'), ' (', IF(v_v3, 3, 2),
    ')" wersjaSchemy="1-0E">JPK_VAT</tns:KodFormularza><tns:WariantFormularza>', IF(v_v3, 3, 2),
    '</tns:WariantFormularza><tns:DataWytworzeniaJPK>', DATE_FORMAT(UTC_TIMESTAMP(), '%Y-%m-%dT%H:%i:%SZ'),
    '</tns:DataWytworzeniaJPK><tns:NazwaSystemu>Tarnik</tns:NazwaSystemu><tns:CelZlozenia poz="P_7">', v_cel,
    '</tns:CelZlozenia><tns:KodUrzedu>', v_us, '</tns:KodUrzedu><tns:Rok>', v_rok, '</tns:Rok><tns:Miesiac>', v_mies,
    '</tns:Miesiac></tns:Naglowek>', '\r\n',
    '<tns:Podmiot1 rola="Podatnik"><tns:OsobaNiefizyczna><tns:NIP>', v_nip, '</tns:NIP><tns:PelnaNazwa>',
    _e_doc_xml(LEFT(v_name, 240)), '</tns:PelnaNazwa><tns:Email>', _e_doc_xml(v_email), '</tns:Email>',
    IF(TRIM(v_tel) <> '', CONCAT('<tns:Telefon>', _e_doc_xml(LEFT(v_tel, 16)), '</tns:Telefon>'), ''),
    '</tns:OsobaNiefizyczna></tns:Podmiot1>', '\r\n',
    v_decl, IF(v_decl = '', '', '\r\n'),
    '<tns:Ewidencja>', '\r\n', v_sales, IF(v_sales = '', '', '\r\n'),
    '<tns:SprzedazCtrl><tns:LiczbaWierszySprzedazy>', v_ns_count, '</tns:LiczbaWierszySprzedazy><tns:PodatekNalezny>',
    CAST(v_due AS DECIMAL(18, 2)), '</tns:PodatekNalezny></tns:SprzedazCtrl>', '\r\n',
    v_buys, IF(v_buys = '', '', '\r\n'),
    '<tns:ZakupCtrl><tns:LiczbaWierszyZakupow>', v_nb_count, '</tns:LiczbaWierszyZakupow><tns:PodatekNaliczony>',
    CAST(v_input AS DECIMAL(18, 2)), '</tns:PodatekNaliczony></tns:ZakupCtrl>', '\r\n',
    '</tns:Ewidencja>', '\r\n', '</tns:JPK>', '\r\n');
  -- t_jpkv7_rows stays for the caller (the register views read it; the
  -- caller drops it).
END
