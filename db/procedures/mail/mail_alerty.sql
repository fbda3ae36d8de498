CREATE OR REPLACE PROCEDURE mail_alerty(
  IN p_action VARCHAR(64),
  IN p_guid TEXT,
  IN p_par TEXT,
  IN p_tabela TEXT,
  IN p_alert TEXT,
  IN p_par6 TEXT,
  IN p_par7 TEXT)
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The work of the notifications wizard, action by action ('ALERT_ASSIGN.'
  -- and the step): p_guid the record or document kind, p_tabela "opng" or
  -- "zmng", p_alert the chosen notification (mail_alerty_def).
  --   alert_list_rodzaj    the kinds of the table into t_mail_rodzaje
  --   alert_list           the notifications into t_mail_alerty (uzywany 1
  --                        where one is assigned to p_guid already)
  --   alert_osoby_list     the recipients of the assignment into
  --                        t_mail_alerty_osoby (the working list: kept while
  --                        it is for the same record, table and notification)
  --   get_osoby            persons with an e-mail address, not on the list,
  --                        into t_mail_alerty_osoby_all
  --   get_osoby.apply      the checked ones of them onto the list as To
  --   add_mail             p_par "&Recipient=<address>&RecipientRole=<role>&",
  --                        both percent-encoded: one address onto the list
  --   apply                the list's checked recipients become the
  --                        assignment's (none left: the assignment goes)
  --   clear                the work tables dropped
  -- Every action but clear needs the caller's session and level 1 of
  -- "Definicje_alertow_<table>"; a document kind needs level 2. What apply
  -- writes is checked again here: the assignment follows from the call's
  -- arguments, never from the work tables, and only valid addresses and
  -- roles are stored. apply is refused inside the caller's transaction, so
  -- that its own commits nothing of the caller's. The tables are named
  -- through the logon schema's views (9999_guarded_views.sql): a temporary
  -- table of the caller steers nothing here.
proc: BEGIN
  DECLARE v_osoba VARCHAR(38);
  DECLARE v_level INT DEFAULT 0;
  DECLARE v_key VARCHAR(50);
  DECLARE v_kind INT DEFAULT 0;
  DECLARE v_schema VARCHAR(38) DEFAULT NULL;
  DECLARE v_work VARCHAR(38) DEFAULT NULL;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_adres TEXT CHARACTER SET utf8mb4;
  DECLARE v_rola TEXT CHARACTER SET utf8mb4;
  DECLARE v_rest TEXT;
  DECLARE v_msg VARCHAR(255);
  -- A lookup that finds nothing leaves its variable NULL.
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;

  IF p_action = 'ALERT_ASSIGN.clear' THEN
    DROP TEMPORARY TABLE IF EXISTS t_mail_rodzaje, t_mail_alerty, t_mail_alerty_osoby, t_mail_alerty_osoby_all,
      t_mail_praca;
    LEAVE proc;
  END IF;

  IF p_action NOT IN ('ALERT_ASSIGN.alert_list_rodzaj', 'ALERT_ASSIGN.alert_list', 'ALERT_ASSIGN.alert_osoby_list',
                      'ALERT_ASSIGN.get_osoby', 'ALERT_ASSIGN.get_osoby.apply', 'ALERT_ASSIGN.add_mail',
                      'ALERT_ASSIGN.apply') OR p_action IS NULL THEN
    SET v_msg = CONCAT('Nieznana akcja procedury mail_alerty: ', LEFT(IFNULL(p_action, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  IF IFNULL(p_tabela, '') NOT IN ('opng', 'zmng') THEN
    SET v_msg = CONCAT('Powiadomienia mailowe nie dotyczą tabeli: ', LEFT(IFNULL(p_tabela, 'NULL'), 64));
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  SET v_osoba = _sys_session_person();
  IF v_osoba IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  SET v_key = CONCAT('Definicje_alertow_', p_tabela);
  SET v_level = _sys_right_level(v_key);
  IF v_level < 1 THEN
    SET v_msg = CONCAT('Brak uprawnienia ("', v_key, '").');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;
  IF IFNULL(p_guid, '') = '' OR CHAR_LENGTH(p_guid) > 38 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wskazano rekordu, którego dotyczy powiadomienie.';
  END IF;
  SELECT COUNT(*) INTO v_kind FROM @AUTH@.mail_alerty_rodzaje WHERE GUID = p_guid AND tabela = p_tabela;
  IF (v_kind > 0 OR p_action = 'ALERT_ASSIGN.alert_list_rodzaj') AND v_level < 2 THEN
    SET v_msg = CONCAT('Brak uprawnienia ("', v_key, '") do powiadomień dla rodzaju dokumentu.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
  END IF;

  IF p_action = 'ALERT_ASSIGN.alert_list_rodzaj' THEN
    DROP TEMPORARY TABLE IF EXISTS t_mail_rodzaje;
    CREATE TEMPORARY TABLE t_mail_rodzaje (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      rodzaj VARCHAR(10) NOT NULL DEFAULT '',
      typ INT NOT NULL DEFAULT 0,
      nazwa VARCHAR(15) NOT NULL DEFAULT '',
      opis VARCHAR(50) NOT NULL DEFAULT ''
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_mail_rodzaje (GUID, rodzaj, typ, nazwa, opis)
      SELECT GUID, rodzaj, typ, nazwa, opis FROM @AUTH@.mail_alerty_rodzaje WHERE tabela = p_tabela ORDER BY nazwa;
    LEAVE proc;
  END IF;

  IF p_action = 'ALERT_ASSIGN.alert_list' THEN
    DROP TEMPORARY TABLE IF EXISTS t_mail_alerty;
    CREATE TEMPORARY TABLE t_mail_alerty (
      GUID VARCHAR(38) NOT NULL PRIMARY KEY,
      uzywany INT NOT NULL DEFAULT 0,
      Msg_Title VARCHAR(100) NOT NULL DEFAULT '',
      Msg_Mode VARCHAR(50) NOT NULL DEFAULT '',
      Msg_SubMode VARCHAR(50) NOT NULL DEFAULT ''
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_mail_alerty (GUID, uzywany, Msg_Title, Msg_Mode, Msg_SubMode)
      SELECT d.GUID,
             EXISTS (SELECT 1 FROM @AUTH@.mail_alerty_schematy s
                      WHERE s.tabela = p_tabela AND s.obiektGUID = p_guid AND s.alertGUID = d.GUID),
             d.Msg_Title, d.Msg_Mode, d.Msg_SubMode
        FROM @AUTH@.mail_alerty_def d WHERE d.tabela = p_tabela AND d.nieaktywny = 0;
    LEAVE proc;
  END IF;

  -- The remaining actions work on the list of one notification.
  IF (SELECT COUNT(*) FROM @AUTH@.mail_alerty_def WHERE GUID = IFNULL(p_alert, '') AND tabela = p_tabela AND nieaktywny = 0) = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie wybrano powiadomienia.';
  END IF;
  SELECT GUID INTO v_schema FROM @AUTH@.mail_alerty_schematy
   WHERE tabela = p_tabela AND obiektGUID = p_guid AND alertGUID = p_alert LIMIT 1;
  -- The working list's assignment, when there is a list for this one.
  BEGIN
    DECLARE CONTINUE HANDLER FOR SQLSTATE '42S02' SET v_work = NULL;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_work = NULL;
    SELECT SchemaGUID INTO v_work FROM t_mail_praca
     WHERE tabela = p_tabela AND obiektGUID = p_guid AND alertGUID = p_alert LIMIT 1;
  END;

  IF p_action = 'ALERT_ASSIGN.alert_osoby_list' THEN
    IF v_work IS NOT NULL THEN
      LEAVE proc;
    END IF;
    SET v_work = IFNULL(v_schema, CONCAT('{', UPPER(UUID()), '}'));
    DROP TEMPORARY TABLE IF EXISTS t_mail_praca, t_mail_alerty_osoby, t_mail_alerty_osoby_all;
    CREATE TEMPORARY TABLE t_mail_praca (
      tabela VARCHAR(20) NOT NULL,
      obiektGUID VARCHAR(38) NOT NULL,
      alertGUID VARCHAR(38) NOT NULL,
      SchemaGUID VARCHAR(38) NOT NULL
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_mail_praca VALUES (p_tabela, p_guid, p_alert, v_work);
    -- In the order the wizard shows the columns.
    CREATE TEMPORARY TABLE t_mail_alerty_osoby (
      Checked INT NOT NULL DEFAULT 1,
      Rola VARCHAR(3) NOT NULL DEFAULT 'To',
      Osoba VARCHAR(100) NOT NULL DEFAULT '',
      Adres VARCHAR(150) NOT NULL,
      SchemaGUID VARCHAR(38) NOT NULL,
      GUID VARCHAR(38) NOT NULL,
      OsobaGUID VARCHAR(38) NOT NULL DEFAULT '',
      PRIMARY KEY (SchemaGUID, Adres)
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_mail_alerty_osoby (SchemaGUID, GUID, OsobaGUID, Osoba, Adres, Rola, Checked)
      SELECT v_work, r.GUID, r.OsobaGUID,
             LEFT(IFNULL(NULLIF(TRIM(CONCAT(o.Nazwisko, ' ', o.Imie1)), ''), r.Adres), 100), r.Adres, r.Rola, 1
        FROM @AUTH@.mail_alerty_odbiorcy r LEFT JOIN @AUTH@.osoby o ON o.GUID = r.OsobaGUID AND r.OsobaGUID <> ''
       WHERE r.SchemaGUID = v_work;
    LEAVE proc;
  END IF;

  IF v_work IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Lista odbiorców powiadomienia nie została przygotowana.';
  END IF;

  IF p_action = 'ALERT_ASSIGN.get_osoby' THEN
    DROP TEMPORARY TABLE IF EXISTS t_mail_alerty_osoby_all;
    CREATE TEMPORARY TABLE t_mail_alerty_osoby_all (
      SchemaGUID VARCHAR(38) NOT NULL,
      OsobaGUID VARCHAR(38) NOT NULL,
      ugrpguid VARCHAR(38) NOT NULL DEFAULT '',
      nazwisko VARCHAR(100) NOT NULL DEFAULT '',
      imie1 VARCHAR(50) NOT NULL DEFAULT '',
      adres VARCHAR(150) NOT NULL DEFAULT '',
      checked INT NOT NULL DEFAULT 0,
      PRIMARY KEY (OsobaGUID)
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    INSERT INTO t_mail_alerty_osoby_all (SchemaGUID, OsobaGUID, ugrpguid, nazwisko, imie1, adres, checked)
      SELECT v_work, p.GUID, p.ugrpGUID, p.Nazwisko, p.Imie1, p.adres, 0
        FROM (SELECT o.GUID, o.ugrpGUID, o.Nazwisko, o.Imie1,
                     (SELECT k.adres FROM @AUTH@.kontakty k
                       WHERE k.osobaGUID = o.GUID AND k.typ_medium = 3 AND k.nieaktywny = 0 AND k.adres <> ''
                       ORDER BY k.priorytet DESC, k.idn LIMIT 1) AS adres
                FROM @AUTH@.osoby o WHERE o.GUID <> '' AND o.nieaktywny = 0) p
       WHERE p.adres IS NOT NULL AND CHAR_LENGTH(p.adres) <= 150
         AND NOT EXISTS (SELECT 1 FROM t_mail_alerty_osoby w WHERE w.Adres = p.adres)
       ORDER BY p.Nazwisko, p.Imie1;
    LEAVE proc;
  END IF;

  IF p_action = 'ALERT_ASSIGN.get_osoby.apply' THEN
    INSERT IGNORE INTO t_mail_alerty_osoby (SchemaGUID, GUID, OsobaGUID, Osoba, Adres, Rola, Checked)
      SELECT v_work, CONCAT('{', UPPER(UUID()), '}'), a.OsobaGUID,
             LEFT(TRIM(CONCAT(a.nazwisko, ' ', a.imie1)), 100), a.adres, 'To', 1
        FROM t_mail_alerty_osoby_all a
       WHERE a.checked <> 0 AND _mail_alerty_address_ok(a.adres) = 1;
    LEAVE proc;
  END IF;

  IF p_action = 'ALERT_ASSIGN.add_mail' THEN
    IF IFNULL(p_par, '') NOT LIKE '&Recipient=%&RecipientRole=%&' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieprawidłowe dane adresata powiadomienia.';
    END IF;
    SET v_rest = SUBSTRING(p_par, CHAR_LENGTH('&Recipient=') + 1);
    SET v_adres = TRIM(_sys_url_decode(SUBSTRING_INDEX(v_rest, '&RecipientRole=', 1)));
    SET v_rola = _sys_url_decode(SUBSTRING_INDEX(SUBSTRING_INDEX(v_rest, '&RecipientRole=', -1), '&', 1));
    IF IFNULL(_mail_alerty_address_ok(v_adres), 0) = 0 THEN
      SET v_msg = CONCAT('Nieprawidłowy adres e-mail: ', LEFT(IFNULL(v_adres, ''), 150));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    IF FIELD(v_rola, 'To', 'Cc', 'Bcc') = 0 THEN
      SET v_msg = CONCAT('Nieznana rola adresata: ', LEFT(IFNULL(v_rola, ''), 20));
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_msg;
    END IF;
    SET v_rola = ELT(FIELD(v_rola, 'To', 'Cc', 'Bcc'), 'To', 'Cc', 'Bcc');
    INSERT INTO t_mail_alerty_osoby (SchemaGUID, GUID, OsobaGUID, Osoba, Adres, Rola, Checked)
      VALUES (v_work, CONCAT('{', UPPER(UUID()), '}'), '', LEFT(v_adres, 100), v_adres, v_rola, 1)
      ON DUPLICATE KEY UPDATE Rola = VALUES(Rola), Checked = 1;
    LEAVE proc;
  END IF;

  -- ALERT_ASSIGN.apply
  IF @@in_transaction <> 0 OR @@autocommit = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
      'Powiadomień nie zapisuje się wewnątrz transakcji. Transakcję trzeba najpierw zakończyć.';
  END IF;
  BEGIN
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
      ROLLBACK;
      RESIGNAL;
    END;
    START TRANSACTION;
    -- Locks the assignment's row (or its gap) against a second apply.
    SELECT GUID INTO v_schema FROM @AUTH@.mail_alerty_schematy
     WHERE tabela = p_tabela AND obiektGUID = p_guid AND alertGUID = p_alert LIMIT 1 FOR UPDATE;
    SELECT COUNT(*) INTO v_count FROM t_mail_alerty_osoby
     WHERE Checked <> 0 AND FIELD(Rola, 'To', 'Cc', 'Bcc') > 0 AND _mail_alerty_address_ok(Adres) = 1;
    IF v_schema IS NOT NULL THEN
      DELETE FROM @AUTH@.mail_alerty_odbiorcy WHERE SchemaGUID = v_schema;
    END IF;
    IF v_count = 0 THEN
      DELETE FROM @AUTH@.mail_alerty_schematy WHERE GUID = IFNULL(v_schema, '');
    ELSE
      IF v_schema IS NULL THEN
        SET v_schema = CONCAT('{', UPPER(UUID()), '}');
        INSERT INTO @AUTH@.mail_alerty_schematy (GUID, tabela, obiektGUID, alertGUID, zmienil, zmieniono)
          VALUES (v_schema, p_tabela, p_guid, p_alert, v_osoba, _sys_now());
      ELSE
        UPDATE @AUTH@.mail_alerty_schematy SET zmienil = v_osoba, zmieniono = _sys_now() WHERE GUID = v_schema;
      END IF;
      INSERT IGNORE INTO @AUTH@.mail_alerty_odbiorcy (SchemaGUID, Adres, GUID, OsobaGUID, Rola)
        SELECT v_schema, w.Adres, CONCAT('{', UPPER(UUID()), '}'),
               IF(EXISTS (SELECT 1 FROM @AUTH@.osoby o WHERE o.GUID = w.OsobaGUID AND w.OsobaGUID <> ''), w.OsobaGUID, ''),
               ELT(FIELD(w.Rola, 'To', 'Cc', 'Bcc'), 'To', 'Cc', 'Bcc')
          FROM t_mail_alerty_osoby w
         WHERE w.Checked <> 0 AND FIELD(w.Rola, 'To', 'Cc', 'Bcc') > 0 AND _mail_alerty_address_ok(w.Adres) = 1;
    END IF;
    COMMIT;
  END;
  DROP TEMPORARY TABLE IF EXISTS t_mail_rodzaje, t_mail_alerty, t_mail_alerty_osoby, t_mail_alerty_osoby_all,
    t_mail_praca;
END
