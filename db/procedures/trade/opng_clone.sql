CREATE OR REPLACE PROCEDURE opng_clone(IN p_source VARCHAR(38), IN p_new VARCHAR(38), IN p_datawystaw DATE,
                                       IN p_datasprzed DATE, IN p_datawplywu DATE, IN p_storno INT,
                                       IN p_with_postings INT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- A copy of the operation p_source with its positions, made in one
  -- transaction of its own, and answered as one row (GUID, idn, nrdokfin).
  -- The copy takes the GUID p_new (a new one when empty), the caller's
  -- login, the three dates (a missing sale or receipt date is the issue
  -- date) and the source's numbers with a leading "*". A storno copy
  -- negates every amount together: the header's totals, VAT table by rate
  -- (tabwartnetto<n>, tabwartvat<n>, tabwartbrutto<n>) and in the currency
  -- (opng_vat_wal), currency totals,
  -- amount to settle, warehouse value, duty and acquisition cost, and the
  -- positions' quantity, values in PLN and in the currency, warehouse
  -- value, duty, acquisition cost and profit, so that a document and its
  -- storno sum to nothing in every column. The posting flag and
  -- date are kept only with p_with_postings. What belongs to the source
  -- alone starts afresh: the edit lock, the fiscal print flag, the status,
  -- the settlement state, the KSeF fields, the numbers' keys and the positions' groups.
  -- Refused (SQLSTATE 45000, the user's text) without a logged session of
  -- the program, inside an open transaction, for an operation the caller
  -- does not see (its access group does not hold him), for a date earlier
  -- than the source's, and by the numbering's check of the kind's right and
  -- of the closing dates. The tables are read and written through the logon
  -- schema's views, so that no temporary table of the session stands in for
  -- them; the copy leaves no work table behind. The log gets one entry.
body: BEGIN
  DECLARE v_person VARCHAR(38) DEFAULT NULL;
  DECLARE v_login VARCHAR(50) DEFAULT '';
  DECLARE v_rodzaj INT DEFAULT NULL;
  DECLARE v_group VARCHAR(38) DEFAULT '';
  DECLARE v_src_idn INT DEFAULT NULL;
  DECLARE v_src_wystaw DATE DEFAULT NULL;
  DECLARE v_src_sprzed DATE DEFAULT NULL;
  DECLARE v_src_nr VARCHAR(50) DEFAULT '';
  DECLARE v_guid VARCHAR(38);
  DECLARE v_idn INT DEFAULT NULL;
  DECLARE v_posted INT DEFAULT 0;
  DECLARE v_posted_at DATE DEFAULT NULL;
  DECLARE v_text VARCHAR(300);
  DECLARE v_skip_ng TEXT DEFAULT 'idn,guid,rodzaj,idnuser,datawystaw,datasprzed,datawplywu,nrdokfin,nrwewn,netto,vat,brutto,bezodliczen,zaksiegowana,datadekretacji,lockflag,paragon_printed,status,rozliczone,crozliczone,crozliczonewal,datarozliczenia,nierozliczony,localtime,creatorguid,create_at,deleted,nrdokfin_norm,nrwewn_norm,nrdokfin_uq';
  -- The amounts a storno copy negates besides netto, vat, brutto,
  -- bezodliczen, ilosc, wartnet, wartvat and wartbrt.
  DECLARE v_neg_ng TEXT DEFAULT 'nettowal,vatwal,bruttowal,ckwota,ckwotawal,wartmag,wartclo,koszt_nabycia,nettodorozrach,netto_bez_zaliczki,vat_bez_odliczenia_pojazd,vat_bez_odliczenia_paliwo';
  DECLARE v_neg_po TEXT DEFAULT 'wartnetwal,vatwal,wartbrtwal,wartmag,wartclo,koszt_nabycia,zysk';
  DECLARE v_sel_ng LONGTEXT DEFAULT NULL;
  DECLARE v_skip_po TEXT DEFAULT 'idn,guid,idnoper,idnoperfin,guidng,datawystaw,datasprzed,datawplywu,ilosc,wartnet,wartvat,wartbrt,localtime,grp_guid';
  DECLARE v_cols_ng TEXT;
  DECLARE v_cols_po TEXT;
  DECLARE v_concat_len BIGINT UNSIGNED DEFAULT @@session.group_concat_max_len;
  DECLARE v_done INT DEFAULT 0;
  DECLARE v_pos VARCHAR(38);
  DECLARE v_conditions INT DEFAULT 0;
  DECLARE v_errno INT DEFAULT 0;
  DECLARE v_duplicate INT DEFAULT 0;
  DECLARE positions CURSOR FOR
    SELECT GUID FROM @AUTH@.oppo WHERE GUIDNg = p_source OR (GUIDNg = '' AND idnoper = v_src_idn) ORDER BY idn;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_done = 1;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    -- A taken "*" number may come as any of the statement's conditions.
    GET DIAGNOSTICS v_conditions = NUMBER;
    WHILE v_conditions > 0 DO
      GET DIAGNOSTICS CONDITION v_conditions v_errno = MYSQL_ERRNO;
      SET v_duplicate = v_duplicate OR v_errno = 1062, v_conditions = v_conditions - 1;
    END WHILE;
    ROLLBACK;
    SET SESSION group_concat_max_len = v_concat_len;
    SET @opng_clone_sql = NULL;
    IF v_duplicate THEN
      SET v_text = CONCAT('Operacja o numerze "*', v_src_nr, '" już istnieje: kopii nie zapisano.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_text;
    END IF;
    RESIGNAL;
  END;

  IF @@in_transaction OR NOT @@autocommit THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operacji nie można sklonować wewnątrz otwartej transakcji.';
  END IF;
  SET v_person = _sys_session_person();
  IF _sys_program_account() THEN
    IF v_person IS NULL THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
    END IF;
    SET v_login = IFNULL((SELECT login FROM @AUTH@._user_accounts WHERE osobaGUID = v_person LIMIT 1), '');
  ELSE
    SET v_login = LEFT(SUBSTRING_INDEX(USER(), '@', 1), 20);
  END IF;

  SELECT idn, rodzaj, IFNULL(ugrpGUID, ''), datawystaw, datasprzed, IFNULL(nrdokfin, '')
    INTO v_src_idn, v_rodzaj, v_group, v_src_wystaw, v_src_sprzed, v_src_nr
    FROM @AUTH@.opng WHERE GUID = p_source AND deleted = 0 LIMIT 1;
  IF v_src_idn IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej operacji: nie można jej sklonować.';
  END IF;
  -- The register shows an operation only to the members of its access group
  -- (and to administrators); what is not shown is not copied.
  IF v_person IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM @AUTH@._user_accounts WHERE osobaGUID = v_person AND Administrator = 1)
     AND NOT EXISTS (SELECT 1 FROM @AUTH@.grupy_osob WHERE grupaGUID = v_group AND osobaGUID = v_person) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie masz dostępu do tej operacji: nie można jej sklonować.';
  END IF;

  IF p_datawystaw IS NULL OR p_datawystaw < '1900-01-01' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie podano daty wystawienia klonowanej operacji.';
  END IF;
  SET p_datasprzed = IF(p_datasprzed IS NULL OR p_datasprzed < '1900-01-01', p_datawystaw, p_datasprzed);
  SET p_datawplywu = IF(p_datawplywu IS NULL OR p_datawplywu < '1900-01-01', p_datawystaw, p_datawplywu);
  IF (v_src_wystaw IS NOT NULL AND p_datawystaw < v_src_wystaw)
     OR (v_src_sprzed IS NOT NULL AND v_src_sprzed >= '1900-01-01' AND p_datasprzed < v_src_sprzed) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Data nie może być starsza niż bazowa.';
  END IF;

  SET v_guid = IFNULL(p_new, '');
  IF v_guid = '' THEN
    SET v_guid = CONCAT('{', UPPER(UUID()), '}');
  ELSEIF v_guid NOT REGEXP '^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowy identyfikator nowej operacji.';
  ELSEIF EXISTS (SELECT 1 FROM @AUTH@.opng WHERE GUID = v_guid) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Operacja o tym identyfikatorze już istnieje.';
  END IF;

  -- The kind's right to issue documents and the closing dates, as a save checks them.
  CALL _numdok_may_issue(v_rodzaj, p_datawystaw, p_datasprzed, p_datawplywu);

  -- The columns of the catalogue, less those the copy sets itself; a column
  -- added to the tables later is copied as it stands.
  SET SESSION group_concat_max_len = 4194304;
  SELECT GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION SEPARATOR ', '),
         GROUP_CONCAT(IF(FIND_IN_SET(LOWER(COLUMN_NAME), v_neg_ng) > 0 OR LOWER(COLUMN_NAME) LIKE 'tabwart%',
                         CONCAT('@opng_clone_sign * `', COLUMN_NAME, '`'), CONCAT('`', COLUMN_NAME, '`'))
                      ORDER BY ORDINAL_POSITION SEPARATOR ', ')
    INTO v_cols_ng, v_sel_ng
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'opng'
     AND FIND_IN_SET(LOWER(COLUMN_NAME), v_skip_ng) = 0 AND LOWER(COLUMN_NAME) NOT LIKE '%ksef%';
  SELECT GROUP_CONCAT(CONCAT('d.`', COLUMN_NAME, '` = ',
                              IF(FIND_IN_SET(LOWER(COLUMN_NAME), v_neg_po) > 0, '@opng_clone_sign * ', ''),
                              's.`', COLUMN_NAME, '`') ORDER BY ORDINAL_POSITION SEPARATOR ', ')
    INTO v_cols_po
    FROM information_schema.COLUMNS
   WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'oppo' AND FIND_IN_SET(LOWER(COLUMN_NAME), v_skip_po) = 0;
  SET SESSION group_concat_max_len = v_concat_len;

  SET @opng_clone_src = p_source, @opng_clone_login = v_login, @opng_clone_person = IFNULL(v_person, ''),
      @opng_clone_wystaw = p_datawystaw, @opng_clone_sprzed = p_datasprzed, @opng_clone_wplywu = p_datawplywu,
      @opng_clone_sign = IF(IFNULL(p_storno, 0) <> 0, -1, 1),
      @opng_clone_postings = IF(IFNULL(p_with_postings, 0) <> 0, 1, 0);

  -- The header in one statement; the positions are added one by one with
  -- their own values and then take the source's: a statement adding rows it
  -- does not count in advance would hold the table's key counter, and so
  -- every other station's save, until it ends. (A multi-table UPDATE is
  -- not used for the header: its duplicate-key error passes by the
  -- routine's handler, which would leave the transaction open.)
  START TRANSACTION;
  SET @opng_clone_guid = v_guid;
  SET @opng_clone_sql = CONCAT(
    'INSERT INTO @AUTH@.opng (', v_cols_ng, ', `GUID`, `rodzaj`, `idnuser`, `datawystaw`, `datasprzed`, `datawplywu`, ',
    '`nrdokfin`, `nrwewn`, `netto`, `vat`, `brutto`, `bezodliczen`, `zaksiegowana`, `datadekretacji`, ',
    '`localtime`, `CreatorGUID`, `Create_At`, `deleted`) ',
    'SELECT ', v_sel_ng, ', @opng_clone_guid, rodzaj, @opng_clone_login, @opng_clone_wystaw, @opng_clone_sprzed, ',
    '@opng_clone_wplywu, CONCAT(''*'', IFNULL(nrdokfin, '''')), CONCAT(''*'', IFNULL(nrwewn, '''')), ',
    '@opng_clone_sign * netto, @opng_clone_sign * vat, @opng_clone_sign * brutto, @opng_clone_sign * bezodliczen, ',
    '0, NULL, ',
    'NOW(), @opng_clone_person, NOW(), 0 FROM @AUTH@.opng WHERE GUID = @opng_clone_src');
  -- The copy's marks are the source's (its flow, EDI, mail and transfer
  -- marks, settlement interest): written by this road, which checked the
  -- kind's right (_opng_mark_road for the insert alone).
  CALL _opng_mark_road(v_guid, 1);
  PREPARE opng_clone_st FROM @opng_clone_sql;
  EXECUTE opng_clone_st;
  DEALLOCATE PREPARE opng_clone_st;
  CALL _opng_mark_road(v_guid, 0);
  SELECT idn INTO v_idn FROM @AUTH@.opng WHERE GUID = v_guid;

  SET @opng_clone_sql = CONCAT(
    'UPDATE @AUTH@.oppo d JOIN @AUTH@.oppo s ON s.GUID = @opng_clone_pos_src SET ', v_cols_po,
    ', d.`datawystaw` = @opng_clone_wystaw, d.`datasprzed` = @opng_clone_sprzed, d.`datawplywu` = @opng_clone_wplywu, ',
    'd.`ilosc` = @opng_clone_sign * s.ilosc, d.`wartnet` = @opng_clone_sign * s.wartnet, ',
    'd.`wartvat` = @opng_clone_sign * s.wartvat, d.`wartbrt` = @opng_clone_sign * s.wartbrt, d.`localtime` = NOW() ',
    'WHERE d.GUID = @opng_clone_pos_new');
  PREPARE opng_clone_st FROM @opng_clone_sql;
  SET v_done = 0;
  OPEN positions;
  copy_positions: LOOP
    FETCH positions INTO v_pos;
    IF v_done THEN
      LEAVE copy_positions;
    END IF;
    SET @opng_clone_pos_src = v_pos, @opng_clone_pos_new = CONCAT('{', UPPER(UUID()), '}');
    INSERT INTO @AUTH@.oppo (GUID, GUIDNg, idnoper, idnOperfin) VALUES (@opng_clone_pos_new, v_guid, v_idn, v_idn);
    EXECUTE opng_clone_st;
  END LOOP;
  CLOSE positions;
  DEALLOCATE PREPARE opng_clone_st;
  -- The VAT table in the currency comes with the copy, negated with the rest.
  INSERT INTO @AUTH@.opng_vat_wal (GUIDNg, idnvat, bucket, stawka, NettoWal, VatWal, BruttoWal)
    SELECT v_guid, idnvat, bucket, stawka, @opng_clone_sign * NettoWal, @opng_clone_sign * VatWal,
           @opng_clone_sign * BruttoWal
      FROM @AUTH@.opng_vat_wal WHERE GUIDNg = p_source;
  -- The posting flag and date come last: a posted document takes no new
  -- positions (the documents' guard), and the copy is whole only now; they
  -- are the copy's own marks, written by this road (_opng_mark_road).
  IF @opng_clone_postings THEN
    SELECT zaksiegowana, datadekretacji INTO v_posted, v_posted_at FROM @AUTH@.opng WHERE GUID = p_source;
    CALL _opng_mark_road(v_guid, 1);
    UPDATE @AUTH@.opng SET zaksiegowana = v_posted, datadekretacji = v_posted_at WHERE GUID = v_guid;
    CALL _opng_mark_road(v_guid, 0);
  END IF;
  INSERT INTO @AUTH@.log_entries (miejsce, czynnosc, GUIDlink, table_link, ip, useridn, info)
    VALUES (2000, 2, v_guid, 'opng', '', v_login,
            CONCAT(IF(@opng_clone_sign < 0, 'Klonowanie operacji jako zapis stornujący: ', 'Klonowanie operacji: '),
                   p_source, ' ', v_src_nr));
  COMMIT;
  SET @opng_clone_sql = NULL;
  SELECT v_guid AS GUID, v_idn AS idn, CONCAT('*', v_src_nr) AS nrdokfin;
END
