CREATE OR REPLACE PROCEDURE zelto_EDD_tools(IN p_action VARCHAR(50), IN p2 VARCHAR(255), IN p3 VARCHAR(255),
                                            IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                            IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- Electronic delivery documents (eDD) of the invoices checked in the
  -- operations register (the session's table tb_opng of their GUIDs):
  --   'invoice.to.EDD.prepare.checked': makes the session's table t_opng_edd
  --     anew, one row per checked document the session's person sees:
  --     guid, NrDokFin, datawystaw, Nazwa_pliku (eDD_<number with every run
  --     of other characters than letters and digits as _>.xml), Status_xml
  --     ("OK" or why no file is made), Status_opis, edd_xml (the XML of the
  --     delivery: sender, receiver, positions). Without the table of checked
  --     rows the list is empty.
  --   'invoice.to.EDD.apply.checked': writes an activity-log row (place 2000,
  --     action 3, "Wygenerowano eDD: <file>") for each prepared row with
  --     Status_xml "OK" of a document the person sees; one row Msg with the
  --     count.
  -- The session's tables are read as data only: a GUID the person does not
  -- see, or a row that names none, is left out.
BEGIN
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_gcl BIGINT DEFAULT @@SESSION.group_concat_max_len;
  DECLARE v_nip, v_name, v_l1, v_l2 TEXT DEFAULT '';
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    SET SESSION group_concat_max_len = v_gcl;
    RESIGNAL;
  END;
  IF p_action = 'invoice.to.EDD.prepare.checked' THEN
    DROP TEMPORARY TABLE IF EXISTS t_opng_edd;
    CREATE TEMPORARY TABLE t_opng_edd (
      guid VARCHAR(38) NOT NULL PRIMARY KEY,
      NrDokFin VARCHAR(100) NOT NULL DEFAULT '',
      datawystaw DATE NULL,
      Nazwa_pliku VARCHAR(255) NOT NULL DEFAULT '',
      Status_xml VARCHAR(255) NOT NULL DEFAULT '',
      Status_opis TEXT NULL,
      edd_xml MEDIUMTEXT NULL
    ) DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
    BEGIN
      -- No table of checked rows, or one without a GUID column: nothing checked.
      DECLARE CONTINUE HANDLER FOR 1146, 1054 BEGIN END;
      DROP TEMPORARY TABLE IF EXISTS t_opng_edd_chk;
      CREATE TEMPORARY TABLE t_opng_edd_chk (guid VARCHAR(38) NOT NULL PRIMARY KEY)
        DEFAULT CHARSET = cp1250 COLLATE = cp1250_polish_ci;
      INSERT IGNORE INTO t_opng_edd_chk (guid)
        SELECT LEFT(CONVERT(CAST(c.GUID AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 38) FROM tb_opng c WHERE c.GUID IS NOT NULL;
    END;
    SELECT TRIM(IFNULL(MAX(IF(r.IdKey = 'NIP', r.ValueA, NULL)), '')),
           TRIM(IFNULL(MAX(IF(r.IdKey = 'Pelna_nazwa', r.ValueA, NULL)), '')),
           TRIM(IFNULL(MAX(IF(r.IdKey = 'Ulica', r.ValueA, NULL)), '')),
           TRIM(IFNULL(MAX(IF(r.IdKey = 'Kod_poczt', r.ValueA, NULL)), ''))
      INTO v_nip, v_name, v_l1, v_l2
      FROM @AUTH@.IReg r WHERE r.IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND r.Rok = 0;
    SET SESSION group_concat_max_len = 67108864;
    INSERT INTO t_opng_edd (guid, NrDokFin, datawystaw, Nazwa_pliku, Status_xml, Status_opis, edd_xml)
      SELECT o.GUID, TRIM(o.nrdokfin), o.datawystaw,
             IF(TRIM(o.nrdokfin) = '', '',
                CONCAT('eDD_', TRIM(BOTH '_' FROM REGEXP_REPLACE(TRIM(o.nrdokfin), '[^0-9A-Za-z]+', '_')), '.xml')),
             CASE WHEN o.rodzaj NOT IN (1, 2) THEN 'Dokument nie jest fakturą sprzedaży.'
                  WHEN TRIM(o.nrdokfin) = '' THEN 'Dokument nie ma numeru.'
                  WHEN NOT EXISTS (SELECT 1 FROM @AUTH@.oppo p WHERE p.GUIDNg = o.GUID AND p.deleted = 0)
                    THEN 'Dokument nie ma pozycji.'
                  ELSE 'OK' END,
             CONCAT('Odbiorca: ', IFNULL(o.kontrsymbol, ''), ' ', IFNULL(o.KontrNazwa, '')),
             CONCAT('<?xml version="1.0" encoding="UTF-8"?>', '\r\n', '<eDD wersja="1.0"><Naglowek><NumerDokumentu>',
                    _xml_tekst(TRIM(o.nrdokfin)), '</NumerDokumentu><DataWystawienia>',
                    IFNULL(DATE_FORMAT(o.datawystaw, '%Y-%m-%d'), ''), '</DataWystawienia><DataWysylki>',
                    IFNULL(DATE_FORMAT(IFNULL(o.datasprzed, o.datawystaw), '%Y-%m-%d'), ''), '</DataWysylki></Naglowek>',
                    '<Nadawca><NIP>', _xml_tekst(REGEXP_REPLACE(v_nip, '[^0-9]', '')), '</NIP><Nazwa>', _xml_tekst(v_name),
                    '</Nazwa><Adres>', _xml_tekst(TRIM(CONCAT(v_l1, ' ', v_l2))), '</Adres></Nadawca>',
                    '<Odbiorca><NIP>', _xml_tekst(REGEXP_REPLACE(IFNULL(o.Kontrnip, ''), '[^0-9A-Za-z]', '')),
                    '</NIP><Nazwa>', _xml_tekst(o.KontrNazwa), '</Nazwa><Adres>', _xml_tekst(o.KontrAdres),
                    '</Adres></Odbiorca><Pozycje>',
                    IFNULL((SELECT GROUP_CONCAT(CONCAT('<Pozycja><Lp>', p.lp, '</Lp><Symbol>', _xml_tekst(p.towrsymb),
                                                       '</Symbol><Nazwa>', _xml_tekst(p.towrnazwa), '</Nazwa><Ilosc>',
                                                       _xml_kwota(p.ilosc, 4), '</Ilosc><Jednostka>',
                                                       _xml_tekst(p.jednostka), '</Jednostka><Masa>',
                                                       _xml_kwota(p.waga, 3), '</Masa></Pozycja>')
                                                ORDER BY p.lp, p.idn SEPARATOR '')
                              FROM @AUTH@.oppo p WHERE p.GUIDNg = o.GUID AND p.deleted = 0), ''),
                    '</Pozycje></eDD>')
        FROM @AUTH@.opng o JOIN t_opng_edd_chk c ON c.guid = o.GUID
       WHERE o.deleted = 0 AND o.tymczasowa < 2 AND o.nrdokfin <> 'LOCKED'
         AND _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0;
    DROP TEMPORARY TABLE IF EXISTS t_opng_edd_chk;
    SET SESSION group_concat_max_len = v_gcl;
  ELSEIF p_action = 'invoice.to.EDD.apply.checked' THEN
    BEGIN
      DECLARE EXIT HANDLER FOR 1146, 1054
        SELECT 'Brak przygotowanych dokumentów eDD.' AS Msg;
      INSERT INTO @AUTH@.log_entries (useridn, osobaguid, miejsce, czynnosc, GUIDlink, ip, info)
        SELECT '', '', 2000, 3, o.GUID, '', LEFT(CONCAT('Wygenerowano eDD: ', e.Nazwa_pliku), 255)
          FROM (SELECT DISTINCT LEFT(CONVERT(CAST(t.guid AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 38) AS guid,
                       LEFT(CONVERT(CAST(t.Nazwa_pliku AS CHAR) USING cp1250) COLLATE cp1250_polish_ci, 200) AS Nazwa_pliku
                  FROM t_opng_edd t WHERE CONVERT(CAST(t.Status_xml AS CHAR) USING cp1250) COLLATE cp1250_polish_ci = _cp1250'OK' COLLATE cp1250_polish_ci) e
          JOIN @AUTH@.opng o ON o.GUID = e.guid
         WHERE o.deleted = 0 AND _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0;
      SET v_count = ROW_COUNT();
      SELECT IF(v_count > 0, CONCAT('Zapisano w dzienniku zdarzeń pliki eDD dokumentów: ', v_count, '.'), '') AS Msg;
    END;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja eDD.';
  END IF;
END
