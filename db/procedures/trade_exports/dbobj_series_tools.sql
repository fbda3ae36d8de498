CREATE OR REPLACE PROCEDURE dbobj_series_tools(IN p_action VARCHAR(50), IN p_value1 VARCHAR(255),
                                               IN p_value2 VARCHAR(255), IN p_kind VARCHAR(20), IN p5 VARCHAR(255),
                                               IN p6 VARCHAR(255), IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The series of electronic documents of the series wizard. The wizard's
  -- working list belongs to this connection and its session's person; the
  -- series rows (dbobj_series) are worked on by the person who made them
  -- and by his colleagues holding the series right "Operacje_Generowanie_
  -- PDF" (_dbobj_series_widzi), always of documents the person sees in the
  -- register; only the maker or an administrator deletes one.
  --   'Init': the connection's working list emptied.
  --   'Insert.doc' (document GUID, 'opng'; kind 'FV'): the document taken
  --     into the list, checked, marked a duplicate when a series row of it
  --     exists already. Only a document the person may hand out (stored,
  --     not a draft, of one of the person's groups); another is refused.
  --   'Insert.Select': the list (idn of the list row).
  --   'Insert.Chcek' (list idn, check as a number): the row's check.
  --   'Insert.Select.duplikaty': the checked rows already in a series; they
  --     are unchecked first, so a duplicate is made only when checked again.
  --   'Insert.into.dbobj_series': a series row ("Nowy", "Oryginał" or
  --     "Duplikat") for each checked list row that has none yet, in one
  --     transaction of its own.
  --   'Insert.select.Status_New': the series rows still "Nowy"
  --     (idn of the series row; also those of earlier runs whose files were
  --     not made), with the counterparty's choice of PDF and EDI invoices
  --     and the warehouse.
  --   'Insert.select.Status_New.check' (series idn): the row "Wygenerowany"
  --     once its files are stored; refused without files.
  --   '33': the produced rows whose every file is signed become
  --     "Podpisany".
  --   '30': the produced or signed rows not sent, with their file counts
  --     (all, signed).
  --   'Wyslano' (series idn): a produced or signed row mailed: "Wysłany",
  --     with the time (it leaves the lists).
  --   'Usun' (series idn): the row and its files deleted, by its maker or
  --     an administrator only, in one transaction of its own.
  -- Unknown keys, values that are not numbers where numbers are due and a
  -- connection without a logged session are refused.
BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT _sys_session_person();
  DECLARE v_boot BIGINT DEFAULT _sys_logon_run();
  DECLARE v_kind VARCHAR(10) DEFAULT LEFT(IFNULL(p_kind, ''), 10);
  DECLARE v_idn, v_list, v_done INT DEFAULT 0;
  DECLARE v_maker VARCHAR(38) DEFAULT NULL;
  DECLARE c CURSOR FOR
    SELECT l.idn FROM @AUTH@._dbobj_series_lista l
     WHERE l.connection_id = CONNECTION_ID() AND l.server_boot = v_boot AND l.osobaGUID = v_person
       AND l.Checked <> 0 AND l.SeriesIdn IS NULL
     ORDER BY l.idn;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;

  IF v_person IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;

  IF p_action = 'Init' THEN
    DELETE FROM @AUTH@._dbobj_series_lista WHERE connection_id = CONNECTION_ID();

  ELSEIF p_action = 'Insert.doc' THEN
    IF IFNULL(p_value2, '') <> 'opng' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Seria obejmuje tylko dokumenty handlowe (opng).';
    END IF;
    IF _opng_eksport_widzi(p_value1) = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego dokumentu albo nie masz do niego dostępu.';
    END IF;
    INSERT INTO @AUTH@._dbobj_series_lista (connection_id, server_boot, osobaGUID, GUIDDoc, ObjKind, Checked,
                                            IsDuplicate)
      SELECT CONNECTION_ID(), v_boot, v_person, o.GUID, v_kind, 1,
             EXISTS (SELECT 1 FROM @AUTH@.dbobj_series s WHERE s.GUIDdoc = o.GUID)
        FROM @AUTH@.opng o WHERE o.GUID = p_value1 LIMIT 1
      ON DUPLICATE KEY UPDATE Checked = 1, osobaGUID = v_person;

  ELSEIF p_action IN ('Insert.Select', 'Insert.Select.duplikaty') THEN
    IF p_action = 'Insert.Select.duplikaty' THEN
      UPDATE @AUTH@._dbobj_series_lista
         SET DupAsked = IF(Checked <> 0 AND IsDuplicate <> 0 AND SeriesIdn IS NULL, 1, 0),
             Checked = IF(Checked <> 0 AND IsDuplicate <> 0 AND SeriesIdn IS NULL, 0, Checked)
       WHERE connection_id = CONNECTION_ID() AND server_boot = v_boot AND osobaGUID = v_person;
    END IF;
    SELECT l.idn, l.GUIDDoc, l.Checked, l.IsDuplicate, 'opng' AS TableName, l.ObjKind AS Rodzaj,
           IF(l.IsDuplicate <> 0, 'Duplikat', 'Oryginał') AS PodRodzaj, o.kontrGUID AS KontrGUID,
           o.osobaGUID AS OsobaGUID, v_person AS UserGUID,
           IFNULL((SELECT KT.adres FROM @AUTH@.kontakty KT
                    WHERE KT.kontrGUID = o.kontrGUID AND o.kontrGUID <> '' AND KT.typ_medium = 3
                    ORDER BY KT.priorytet, KT.idn LIMIT 1), '') AS MailAddr,
           o.datawystaw AS DateDoc,
           (SELECT MAX(s.DateSend) FROM @AUTH@.dbobj_series s WHERE s.GUIDdoc = l.GUIDDoc) AS DateSend,
           NOW() AS local_time, IFNULL(k.symbol, o.kontrsymbol) AS Symbol, IFNULL(k.nazwa, '') AS Nazwa,
           IF(TRIM(o.nrdokfin) <> '', o.nrdokfin, o.nrdokmag) AS NrDoc,
           (SELECT MAX(s.DateLog) FROM @AUTH@.dbobj_series s WHERE s.GUIDdoc = l.GUIDDoc) AS DateLog,
           IFNULL((SELECT s.Status FROM @AUTH@.dbobj_series s WHERE s.GUIDdoc = l.GUIDDoc ORDER BY s.idn DESC LIMIT 1),
                  '') AS Status,
           IF(l.IsDuplicate <> 0, 'Duplikat', '') AS Duplicate_Status,
           IFNULL((SELECT s.Descr FROM @AUTH@.dbobj_series s WHERE s.GUIDdoc = l.GUIDDoc ORDER BY s.idn DESC LIMIT 1),
                  '') AS Descr
      FROM @AUTH@._dbobj_series_lista l
      JOIN @AUTH@.opng o ON o.GUID = l.GUIDDoc
      LEFT JOIN @AUTH@.kontrah k ON k.GUID = o.kontrGUID
     WHERE l.connection_id = CONNECTION_ID() AND l.server_boot = v_boot AND l.osobaGUID = v_person
       AND (p_action = 'Insert.Select' OR (l.DupAsked <> 0 AND l.SeriesIdn IS NULL))
     ORDER BY l.idn;

  ELSEIF p_action = 'Insert.Chcek' THEN
    IF IFNULL(p_value1, '') NOT REGEXP '^[0-9]{1,9}$' OR IFNULL(p_value2, '') NOT REGEXP '^-?[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy wiersz lub znacznik listy dokumentów.';
    END IF;
    UPDATE @AUTH@._dbobj_series_lista SET Checked = IF(CAST(p_value2 AS SIGNED) > 0, 1, 0)
     WHERE idn = CAST(p_value1 AS UNSIGNED) AND connection_id = CONNECTION_ID() AND server_boot = v_boot
       AND osobaGUID = v_person;

  ELSEIF p_action = 'Insert.into.dbobj_series' THEN
    CALL _sys_own_change('Serii dokumentów nie tworzy się wewnątrz otwartej transakcji.');
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      OPEN c;
      lista: LOOP
        FETCH c INTO v_list;
        IF v_done THEN
          LEAVE lista;
        END IF;
        INSERT INTO @AUTH@.dbobj_series (GUIDdoc, TableName, Rodzaj, PodRodzaj, KontrGUID, OsobaGUID, UserGUID,
                                         MailAddr, DateLog, DateDoc, Status, Descr, local_time)
          SELECT o.GUID, 'opng', l.ObjKind,
                 IF(EXISTS (SELECT 1 FROM @AUTH@.dbobj_series s WHERE s.GUIDdoc = o.GUID), 'Duplikat', 'Oryginał'),
                 o.kontrGUID, o.osobaGUID, v_person,
                 IFNULL((SELECT KT.adres FROM @AUTH@.kontakty KT
                          WHERE KT.kontrGUID = o.kontrGUID AND o.kontrGUID <> '' AND KT.typ_medium = 3
                          ORDER BY KT.priorytet, KT.idn LIMIT 1), ''),
                 NOW(), o.datawystaw, 'Nowy', '', NOW()
            FROM @AUTH@._dbobj_series_lista l JOIN @AUTH@.opng o ON o.GUID = l.GUIDDoc
           WHERE l.idn = v_list
             AND _opng_rejestr_widzi(v_person, o.ugrpGUID) <> 0 AND o.deleted = 0;
        IF ROW_COUNT() > 0 THEN
          UPDATE @AUTH@._dbobj_series_lista SET SeriesIdn = LAST_INSERT_ID() WHERE idn = v_list;
        END IF;
      END LOOP;
      CLOSE c;
      COMMIT;
    END;

  ELSEIF p_action = 'Insert.select.Status_New' THEN
    SELECT s.idn, s.GUIDdoc AS GUIDDoc, 1 AS Checked, s.TableName, s.Rodzaj, s.PodRodzaj, s.KontrGUID, s.OsobaGUID,
           s.UserGUID, s.MailAddr, s.DateLog, s.DateDoc, s.DateSend, NOW() AS local_time, s.Descr,
           IFNULL(k.idn, 0) AS KontrIdn, IFNULL(m.symbol, '') AS MagSymbol, o.zmagazynu AS MagIdn,
           IFNULL(k.symbol, o.kontrsymbol) AS Symbol, IFNULL(k.nazwa, '') AS Nazwa,
           IFNULL(k.wysylacFVviaMail, 0) AS wysylacFVviaMail, IFNULL(k.wysylacFVviaEDI, 0) AS wysylacFVviaEDI,
           IF(TRIM(o.nrdokfin) <> '', o.nrdokfin, o.nrdokmag) AS NrDoc, s.Status
      FROM @AUTH@.dbobj_series s
      JOIN @AUTH@.opng o ON o.GUID = s.GUIDdoc
      LEFT JOIN @AUTH@.kontrah k ON k.GUID = o.kontrGUID
      LEFT JOIN @AUTH@.Magazyny m ON m.IdnMagazynu = o.zmagazynu
     WHERE s.Status = 'Nowy' AND _dbobj_series_widzi(s.UserGUID, o.ugrpGUID) <> 0
     ORDER BY s.idn;

  ELSEIF p_action = 'Insert.select.Status_New.check' THEN
    IF IFNULL(p_value1, '') NOT REGEXP '^[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy wiersz serii dokumentów.';
    END IF;
    SET v_idn = CAST(p_value1 AS UNSIGNED);
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.dbobj_series_attach a WHERE a.idnNg = v_idn) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Dokument serii nie ma zapisanych plików.';
    END IF;
    UPDATE @AUTH@.dbobj_series s JOIN @AUTH@.opng o ON o.GUID = s.GUIDdoc
       SET s.Status = 'Wygenerowany', s.DateLog = NOW()
     WHERE s.idn = v_idn AND s.Status = 'Nowy' AND _dbobj_series_widzi(s.UserGUID, o.ugrpGUID) <> 0;

  ELSEIF p_action = '33' THEN
    UPDATE @AUTH@.dbobj_series s JOIN @AUTH@.opng o ON o.GUID = s.GUIDdoc SET s.Status = 'Podpisany'
     WHERE s.Status = 'Wygenerowany' AND s.DateSend IS NULL AND _dbobj_series_widzi(s.UserGUID, o.ugrpGUID) <> 0
       AND EXISTS (SELECT 1 FROM @AUTH@.dbobj_series_attach a WHERE a.idnNg = s.idn)
       AND NOT EXISTS (SELECT 1 FROM @AUTH@.dbobj_series_attach a WHERE a.idnNg = s.idn AND a.Status <> 'Podpisany');

  ELSEIF p_action = 'Wyslano' THEN
    IF IFNULL(p_value1, '') NOT REGEXP '^[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy wiersz serii dokumentów.';
    END IF;
    UPDATE @AUTH@.dbobj_series s JOIN @AUTH@.opng o ON o.GUID = s.GUIDdoc
       SET s.DateSend = NOW(), s.Status = 'Wysłany'
     WHERE s.idn = CAST(p_value1 AS UNSIGNED) AND s.Status IN ('Wygenerowany', 'Podpisany')
       AND _dbobj_series_widzi(s.UserGUID, o.ugrpGUID) <> 0;

  ELSEIF p_action = 'Usun' THEN
    IF IFNULL(p_value1, '') NOT REGEXP '^[0-9]{1,9}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy wiersz serii dokumentów.';
    END IF;
    CALL _sys_own_change('Serii dokumentów nie usuwa się wewnątrz otwartej transakcji.');
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        ROLLBACK;
        RESIGNAL;
      END;
      START TRANSACTION;
      SET v_idn = CAST(p_value1 AS UNSIGNED);
      SELECT s.UserGUID INTO v_maker FROM @AUTH@.dbobj_series s WHERE s.idn = v_idn FOR UPDATE;
      IF v_maker IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego wiersza serii dokumentów.';
      END IF;
      IF v_maker <> v_person
         AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator <> 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Serię dokumentu usuwa tylko osoba, która ją utworzyła, albo administrator.';
      END IF;
      DELETE FROM @AUTH@.dbobj_series_attach WHERE idnNg = v_idn;
      UPDATE @AUTH@._dbobj_series_lista SET SeriesIdn = NULL WHERE SeriesIdn = v_idn;
      DELETE FROM @AUTH@.dbobj_series WHERE idn = v_idn;
      COMMIT;
    END;

  ELSEIF p_action = '30' THEN
    SELECT IF(TRIM(o.nrdokfin) <> '', o.nrdokfin, o.nrdokmag) AS NrDoc, s.Rodzaj, s.PodRodzaj, s.KontrGUID,
           s.OsobaGUID, s.UserGUID, s.MailAddr, s.DateLog, s.DateDoc, s.DateSend, s.Status, s.Descr,
           (SELECT COUNT(*) FROM @AUTH@.dbobj_series_attach a WHERE a.idnNg = s.idn) AS CountAttach,
           (SELECT COUNT(*) FROM @AUTH@.dbobj_series_attach a WHERE a.idnNg = s.idn AND a.Status = 'Podpisany')
             AS CountAttachSigned,
           s.idn, s.GUIDdoc AS GUIDDoc, 1 AS Checked, s.TableName, NOW() AS local_time
      FROM @AUTH@.dbobj_series s
      JOIN @AUTH@.opng o ON o.GUID = s.GUIDdoc
     WHERE s.Status IN ('Wygenerowany', 'Podpisany') AND s.DateSend IS NULL
       AND _dbobj_series_widzi(s.UserGUID, o.ugrpGUID) <> 0
     ORDER BY s.idn;

  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznana akcja serii dokumentów.';
  END IF;
END
