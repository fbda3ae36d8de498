CREATE OR REPLACE PROCEDURE PIM_E_Tool(IN p_action VARCHAR(30), IN p_kind VARCHAR(10), IN p_key VARCHAR(38))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- The contacts of one owner (kind 'K' a counterparty, 'O' a person, with
  -- the owner's key) edited in the session's own table t_pim_e:
  --   'INIT'     makes t_pim_e afresh (a table of that name left in the
  --              session goes first)
  --   'PREPARE'  empties it
  --   'EDIT'     fills it with the owner's contacts: each with its record
  --              mode ("KK" the counterparty's own, "OO" the person's
  --              private, "OK" a person's at a counterparty), the editor's tab
  --              of its kind, and for telephone numbers the parts of the
  --              stored form: ex_Numer_Edit the number without the extension
  --              (its country kept, so a foreign number keeps it when saved
  --              again), ex_Numer_CC the country code, ex_Numer_Ext the
  --              extension; a text not in the stored form is marked
  --              InvalidNumber and edited as it stands
  --   'APPLY'    writes the flagged rows into kontakty in one transaction:
  --              NewRecord with RecordChanged inserted, RecordChanged
  --              updated, RecordDeleted deleted; every flagged row must
  --              belong to the owner (else nothing is written); the flags
  --              are cleared after
  --   'FR_VIEW'  the owner's contacts with their display columns
  --   'FR_DETAL' one row per person of the owner and one for the company's
  --              own contacts, with the media joined per row
  --   'DELETE'   removes the contact whose key is the third argument
  --   'SELECT_COUNTRY_CODES' the country calling codes
  -- PREPARE, EDIT and APPLY without INIT on the same connection (a new
  -- session after a reconnect) raise, never work on nothing.
BEGIN
  DECLARE v_missing INT DEFAULT 0;
  DECLARE v_count INT DEFAULT 0;
  DECLARE v_own INT DEFAULT 0;
  DECLARE v_key VARCHAR(38) DEFAULT IFNULL(p_key, '');
  DECLARE v_kind VARCHAR(10) DEFAULT IFNULL(p_kind, '');

  IF p_action IN ('PREPARE', 'EDIT', 'APPLY', 'FR_VIEW', 'FR_DETAL') AND v_kind NOT IN ('K', 'O') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'PIM_E_Tool: nieznany rodzaj właściciela kontaktów (K lub O).';
  END IF;
  IF p_action IN ('PREPARE', 'EDIT', 'APPLY') THEN
    BEGIN
      DECLARE EXIT HANDLER FOR 1146 SET v_missing = 1;
      SELECT COUNT(*) INTO v_count FROM t_pim_e;
    END;
    IF v_missing THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Edycja kontaktów nie została rozpoczęta na tym połączeniu z serwerem (połączenie mogło zostać odnowione). Otwórz kontakty ponownie.';
    END IF;
  END IF;

  IF p_action = 'INIT' THEN
    DROP TEMPORARY TABLE IF EXISTS t_pim_e;
    CREATE TEMPORARY TABLE t_pim_e (
      `GUID` VARCHAR(38) NOT NULL,
      NewRecord INT NOT NULL DEFAULT 0,
      RecordChanged INT NOT NULL DEFAULT 0,
      RecordDeleted INT NOT NULL DEFAULT 0,
      RecordMode VARCHAR(2) NOT NULL DEFAULT '',
      LP INT NOT NULL DEFAULT 0,
      IsDefaultOpis INT NOT NULL DEFAULT 0,
      Descryption_Input VARCHAR(250) NOT NULL DEFAULT '',
      kontrGUID VARCHAR(38) NOT NULL DEFAULT '',
      osobaGUID VARCHAR(38) NOT NULL DEFAULT '',
      typ_medium INT NOT NULL DEFAULT 0,
      rodzaj INT NOT NULL DEFAULT 0,
      adres VARCHAR(250) NOT NULL DEFAULT '',
      opis VARCHAR(250) NOT NULL DEFAULT '',
      nieaktywny INT NOT NULL DEFAULT 0,
      priorytet INT NOT NULL DEFAULT 0,
      newsletter INT NOT NULL DEFAULT 0,
      InvalidNumber INT NOT NULL DEFAULT 0,
      ex_Numer_Edit VARCHAR(250) NOT NULL DEFAULT '',
      ex_Numer_CC VARCHAR(3) NOT NULL DEFAULT '',
      ex_Numer_Ext VARCHAR(20) NOT NULL DEFAULT '',
      K_Nazwa VARCHAR(250) NOT NULL DEFAULT '',
      O_Nazwisko VARCHAR(250) NOT NULL DEFAULT '',
      ex_Descryption VARCHAR(250) NOT NULL DEFAULT '',
      ex_media_notify VARCHAR(50) NOT NULL DEFAULT '',
      ex_media_notify_code VARCHAR(250) NOT NULL DEFAULT '',
      ex_media_TAB VARCHAR(10) NOT NULL DEFAULT '',
      ex_ImgIdx INT NOT NULL DEFAULT 0,
      PRIMARY KEY (`GUID`)
    ) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;

  ELSEIF p_action = 'PREPARE' THEN
    DELETE FROM t_pim_e;

  ELSEIF p_action = 'EDIT' THEN
    INSERT INTO t_pim_e (`GUID`, RecordMode, LP, Descryption_Input, kontrGUID, osobaGUID, typ_medium, rodzaj, adres,
                         opis, nieaktywny, priorytet, newsletter, InvalidNumber, ex_Numer_Edit, ex_Numer_CC,
                         ex_Numer_Ext, K_Nazwa, O_Nazwisko, ex_Descryption, ex_media_notify, ex_media_notify_code,
                         ex_media_TAB, ex_ImgIdx)
    SELECT c.`GUID`, c.RecordMode, ROW_NUMBER() OVER (ORDER BY c.typ_medium, c.priorytet DESC, c.idn), c.opis,
           c.kontrGUID, c.osobaGUID, c.typ_medium, c.rodzaj, c.adres, c.opis, c.nieaktywny, c.priorytet, c.newsletter,
           IF(c.tab = 'PHONE' AND c.valid = 0, 1, 0),
           IF(c.tab = 'PHONE' AND c.valid = 1, SUBSTRING_INDEX(c.adres, 'w', 1), c.adres),
           IF(c.tab = 'PHONE' AND c.valid = 1, PIM_PhoneCountry(SUBSTRING(SUBSTRING_INDEX(c.adres, 'w', 1), 2)), ''),
           IF(c.tab = 'PHONE' AND c.valid = 1 AND LOCATE('w', c.adres) > 0, SUBSTRING_INDEX(c.adres, 'w', -1), ''),
           c.K_Nazwa, c.O_Nazwisko, IF(c.opis <> '', c.opis, c.Descryption),
           IFNULL((SELECT LEFT(s.param1, 50) FROM slowniki_pierwotne s
                    WHERE s.Slownik_GUID = 'pim_media_examples' AND s.DisplayValue = c.opis
                      AND s.ParamExtra = CAST(c.typ_medium AS CHAR) LIMIT 1), ''),
           IFNULL((SELECT s.param2 FROM slowniki_pierwotne s
                    WHERE s.Slownik_GUID = 'pim_media_examples' AND s.DisplayValue = c.opis
                      AND s.ParamExtra = CAST(c.typ_medium AS CHAR) LIMIT 1), ''),
           c.tab, c.ImgIdx
      FROM (SELECT k.idn, k.`GUID`, k.kontrGUID, k.osobaGUID, k.typ_medium, k.rodzaj, k.adres, k.opis, k.nieaktywny,
                   k.priorytet, k.newsletter,
                   CASE WHEN k.osobaGUID = '' THEN 'KK' WHEN k.kontrGUID = '' THEN 'OO' ELSE 'OK' END AS RecordMode,
                   IFNULL(t.media_TAB, 'OTHER') AS tab, IFNULL(t.ImgIdx, 0) AS ImgIdx,
                   IFNULL(t.Descryption, '') AS Descryption, PIM_PhoneValid(k.adres) AS valid,
                   IFNULL(LEFT(kh.Nazwa, 250), '') AS K_Nazwa,
                   IFNULL(LEFT(TRIM(CONCAT(o.Nazwisko, ' ', o.imiona)), 250), '') AS O_Nazwisko
              FROM (SELECT o1.idn FROM kontakty o1 WHERE v_kind = 'K' AND v_key <> '' AND o1.kontrGUID = v_key
                    UNION ALL
                    SELECT o2.idn FROM kontakty o2 WHERE v_kind = 'O' AND v_key <> '' AND o2.osobaGUID = v_key) own
              JOIN kontakty k ON k.idn = own.idn
              LEFT JOIN pim_media_types t ON t.ID = k.typ_medium
              LEFT JOIN kontrah kh ON kh.`GUID` = k.kontrGUID AND k.kontrGUID <> ''
              LEFT JOIN osoby o ON o.`GUID` = k.osobaGUID AND k.osobaGUID <> ''
            ) c;

  ELSEIF p_action = 'APPLY' THEN
    SELECT COUNT(*) INTO v_count FROM t_pim_e e
     WHERE (e.RecordChanged <> 0 OR e.RecordDeleted <> 0)
       AND NOT ((v_kind = 'K' AND e.kontrGUID = v_key) OR (v_kind = 'O' AND e.osobaGUID = v_key))
       AND v_key <> '';
    IF v_count > 0 OR v_key = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Zmienione kontakty nie należą do edytowanego właściciela; nic nie zostało zapisane.';
    END IF;
    -- A row of another owner under a key a new row names is never taken over.
    SELECT COUNT(*) INTO v_count FROM t_pim_e e JOIN kontakty k ON k.`GUID` = e.`GUID`
     WHERE (e.RecordChanged <> 0 OR e.RecordDeleted <> 0)
       AND NOT ((v_kind = 'K' AND k.kontrGUID = v_key) OR (v_kind = 'O' AND k.osobaGUID = v_key));
    IF v_count > 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT =
        'Zmienione kontakty nie należą do edytowanego właściciela; nic nie zostało zapisane.';
    END IF;

    -- One transaction of its own unless the caller holds one (whose end is the caller's).
    IF @@in_transaction = 0 AND @@autocommit = 1 THEN
      SET v_own = 1;
    END IF;
    BEGIN
      DECLARE EXIT HANDLER FOR SQLEXCEPTION
      BEGIN
        IF v_own THEN
          ROLLBACK;
        END IF;
        RESIGNAL;
      END;
      IF v_own THEN
        START TRANSACTION;
      END IF;
      DELETE k FROM kontakty k JOIN t_pim_e e ON e.`GUID` = k.`GUID` WHERE e.RecordDeleted <> 0;
      UPDATE kontakty k JOIN t_pim_e e ON e.`GUID` = k.`GUID`
         SET k.kontrGUID = e.kontrGUID, k.osobaGUID = e.osobaGUID, k.typ_medium = e.typ_medium, k.rodzaj = e.rodzaj,
             k.adres = e.adres, k.opis = e.opis, k.nieaktywny = e.nieaktywny, k.priorytet = e.priorytet,
             k.newsletter = e.newsletter
       WHERE e.RecordChanged <> 0 AND e.RecordDeleted = 0;
      INSERT INTO kontakty (`GUID`, kontrGUID, osobaGUID, typ_medium, rodzaj, adres, opis, nieaktywny, priorytet,
                            newsletter)
        SELECT e.`GUID`, e.kontrGUID, e.osobaGUID, e.typ_medium, e.rodzaj, e.adres, e.opis, e.nieaktywny,
               e.priorytet, e.newsletter
          FROM t_pim_e e
         WHERE e.NewRecord <> 0 AND e.RecordChanged <> 0 AND e.RecordDeleted = 0
           AND NOT EXISTS (SELECT 1 FROM kontakty k WHERE k.`GUID` = e.`GUID`);
      IF v_own THEN
        COMMIT;
      END IF;
    END;
    DELETE FROM t_pim_e WHERE RecordDeleted <> 0;
    UPDATE t_pim_e SET NewRecord = 0, RecordChanged = 0 WHERE NewRecord <> 0 OR RecordChanged <> 0;

  ELSEIF p_action = 'FR_VIEW' THEN
    -- Each row's media tab and country code are worked out once, in a table
    -- of the owner's rows made before the country's name is joined: merged
    -- into the outer query, the join would call the country function once
    -- for every pair of a row and a country code (0.8 s for 300 rows).
    SET STATEMENT optimizer_switch = 'derived_merge=off' FOR
    SELECT c.`GUID`, CAST(c.RecordMode AS CHAR(2)) AS RecordMode, c.kontrGUID, c.osobaGUID, c.typ_medium, c.rodzaj,
           c.adres, c.opis, c.nieaktywny, c.priorytet, c.newsletter,
           CAST(c.K_Nazwa AS CHAR(250)) AS K_Nazwa, CAST(c.O_Nazwisko AS CHAR(250)) AS O_Nazwisko,
           CAST(IF(c.opis <> '', c.opis, c.Descryption) AS CHAR(250)) AS ex_Descryption,
           CAST('' AS CHAR(50)) AS ex_media_notify, CAST('' AS CHAR(250)) AS ex_media_notify_code,
           c.ImgIdx AS ex_ImgIdx, CAST(c.tab AS CHAR(10)) AS ex_media_TAB, CAST(c.cc AS CHAR(3)) AS ex_Numer_CC,
           CAST(IF(c.tab = 'PHONE', PIM_PhoneNumber('FMT2', c.adres, c.typ_medium), c.adres) AS CHAR(250)) AS ex_Numer,
           CAST(IF(c.cc <> '', SUBSTRING_INDEX(c.adres, 'w', 1), c.adres) AS CHAR(250)) AS ex_Numer_Clear,
           CAST(IF(c.cc <> '', CONCAT('+', c.cc, ' ', IFNULL(kr.NAZWA, IFNULL(pc.Region, ''))), '') AS CHAR(100))
             AS ex_Numer_CC_Opis
      FROM (SELECT k.idn, k.`GUID`, k.kontrGUID, k.osobaGUID, k.typ_medium, k.rodzaj, k.adres, k.opis, k.nieaktywny,
                   k.priorytet, k.newsletter,
                   CASE WHEN k.osobaGUID = '' THEN 'KK' WHEN k.kontrGUID = '' THEN 'OO' ELSE 'OK' END AS RecordMode,
                   IFNULL(t.media_TAB, 'OTHER') AS tab, IFNULL(t.ImgIdx, 0) AS ImgIdx,
                   IFNULL(t.Descryption, '') AS Descryption,
                   IF(t.media_TAB = 'PHONE' AND PIM_PhoneValid(k.adres) = 1,
                      PIM_PhoneCountry(SUBSTRING(SUBSTRING_INDEX(k.adres, 'w', 1), 2)), '') AS cc,
                   IFNULL(LEFT(kh.Nazwa, 250), '') AS K_Nazwa,
                   IFNULL(LEFT(TRIM(CONCAT(o.Nazwisko, ' ', o.imiona)), 250), '') AS O_Nazwisko
              FROM (SELECT o1.idn FROM kontakty o1 WHERE v_kind = 'K' AND v_key <> '' AND o1.kontrGUID = v_key
                    UNION ALL
                    SELECT o2.idn FROM kontakty o2 WHERE v_kind = 'O' AND v_key <> '' AND o2.osobaGUID = v_key) own
              JOIN kontakty k ON k.idn = own.idn
              LEFT JOIN pim_media_types t ON t.ID = k.typ_medium
              LEFT JOIN kontrah kh ON kh.`GUID` = k.kontrGUID AND k.kontrGUID <> ''
              LEFT JOIN osoby o ON o.`GUID` = k.osobaGUID AND k.osobaGUID <> ''
            ) c
      LEFT JOIN pim_country_codes pc ON pc.Kod = c.cc AND c.cc <> ''
      LEFT JOIN Kraje kr ON kr.idn_kraju = pc.Region
     ORDER BY FIELD(c.tab, 'PHONE', 'INTERNET', 'OTHER'), c.typ_medium, c.priorytet DESC, c.idn;

  ELSEIF p_action = 'FR_DETAL' THEN
    -- Rows: for a counterparty its own contacts (no person) and each of its
    -- active persons; for a person its private contacts (no counterparty)
    -- and one row per counterparty it has contacts at. A missing telephone
    -- or mobile number is the one character of code 255, as contact lists
    -- mark it. A person's scope of tasks (the confidential notes) only for a
    -- user with the right to the persons' confidential data (osoby_poufne).
    SELECT CAST(r.Nazwa AS CHAR(250)) AS Nazwa_NazwiskoImiona, CAST(r.Stanowisko AS CHAR(256)) AS Stanowisko,
           CAST(r.ZakresZadan AS CHAR(256)) AS ZakresZadan, CAST(r.Dzial_Opis AS CHAR(256)) AS Dzial_Opis,
           CAST(r.nazwa_dzialu AS CHAR(150)) AS nazwa_dzialu, r.PriorytetOsoby,
           CAST(IFNULL(NULLIF(m.A_Tel, ''), CHAR(255 USING cp1250)) AS CHAR(256)) AS A_Tel,
           CAST(IFNULL(m.A_Fax, '') AS CHAR(256)) AS A_Fax,
           CAST(IFNULL(NULLIF(m.A_Gsm, ''), CHAR(255 USING cp1250)) AS CHAR(256)) AS A_Gsm,
           CAST(IFNULL(m.A_Email, '') AS CHAR(256)) AS A_Email, CAST(IFNULL(m.A_www, '') AS CHAR(256)) AS A_www,
           CAST(r.OsobaGUID AS CHAR(38)) AS OsobaGUID, CAST(r.KontrGUID AS CHAR(38)) AS KontrGUID
      FROM (SELECT ' Kontakty firmowe' AS Nazwa, '' AS Stanowisko, '' AS ZakresZadan, '' AS Dzial_Opis,
                   '' AS nazwa_dzialu, 999999 AS PriorytetOsoby, '' AS OsobaGUID, v_key AS KontrGUID, 0 AS ord
             WHERE v_kind = 'K' AND v_key <> ''
            UNION ALL
            SELECT TRIM(CONCAT(o.Nazwisko, ' ', o.imiona)), IFNULL(o.Stanowisko, ''), LEFT(IFNULL(op.uwagi_poufne, ''), 256),
                   IFNULL(dz.opis, ''), IFNULL(o.Nazwa_Dzialu, ''), o.priorytet, o.`GUID`, v_key, 1
              FROM osoby o LEFT JOIN dzialy dz ON CAST(dz.idn AS CHAR) = o.Dzial
              LEFT JOIN osoby_poufne op ON op.`GUID` = o.`GUID`
             WHERE v_kind = 'K' AND v_key <> '' AND o.kontrGUID = v_key AND o.deleted = 0 AND o.nieaktywny = 0
            UNION ALL
            SELECT TRIM(CONCAT(o.Nazwisko, ' ', o.imiona)), IFNULL(o.Stanowisko, ''), LEFT(IFNULL(op.uwagi_poufne, ''), 256),
                   IFNULL(dz.opis, ''), IFNULL(o.Nazwa_Dzialu, ''), o.priorytet, o.`GUID`, '', 0
              FROM osoby o LEFT JOIN dzialy dz ON CAST(dz.idn AS CHAR) = o.Dzial
              LEFT JOIN osoby_poufne op ON op.`GUID` = o.`GUID`
             WHERE v_kind = 'O' AND v_key <> '' AND o.`GUID` = v_key
            UNION ALL
            SELECT IFNULL(kh.Nazwa, c.kontrGUID), '', '', '', '', 0, v_key, c.kontrGUID, 1
              FROM (SELECT DISTINCT kontrGUID FROM kontakty
                     WHERE v_kind = 'O' AND v_key <> '' AND osobaGUID = v_key AND kontrGUID <> '') c
              LEFT JOIN kontrah kh ON kh.`GUID` = c.kontrGUID) r
      LEFT JOIN (SELECT k.osobaGUID, k.kontrGUID,
                        GROUP_CONCAT(IF(k.typ_medium = 0, PIM_PhoneNumber('FMT2', k.adres, 0), NULL)
                                     ORDER BY k.priorytet DESC, k.idn SEPARATOR ', ') AS A_Tel,
                        GROUP_CONCAT(IF(k.typ_medium = 1, PIM_PhoneNumber('FMT2', k.adres, 1), NULL)
                                     ORDER BY k.priorytet DESC, k.idn SEPARATOR ', ') AS A_Fax,
                        GROUP_CONCAT(IF(k.typ_medium = 2, PIM_PhoneNumber('FMT2', k.adres, 2), NULL)
                                     ORDER BY k.priorytet DESC, k.idn SEPARATOR ', ') AS A_Gsm,
                        GROUP_CONCAT(IF(k.typ_medium = 3, k.adres, NULL) ORDER BY k.priorytet DESC, k.idn SEPARATOR ', ')
                          AS A_Email,
                        GROUP_CONCAT(IF(k.typ_medium = 4, k.adres, NULL) ORDER BY k.priorytet DESC, k.idn SEPARATOR ', ')
                          AS A_www
                   FROM (SELECT o1.idn FROM kontakty o1 WHERE v_kind = 'K' AND v_key <> '' AND o1.kontrGUID = v_key
                          UNION ALL
                          SELECT o2.idn FROM kontakty o2 WHERE v_kind = 'O' AND v_key <> '' AND o2.osobaGUID = v_key) own
                   JOIN kontakty k ON k.idn = own.idn
                  WHERE k.nieaktywny = 0 AND TRIM(k.adres) <> ''
                  GROUP BY k.osobaGUID, k.kontrGUID) m
        ON m.osobaGUID = r.OsobaGUID AND m.kontrGUID = r.KontrGUID
     ORDER BY r.ord, r.PriorytetOsoby DESC, r.Nazwa;

  ELSEIF p_action = 'DELETE' THEN
    DELETE FROM kontakty WHERE `GUID` = v_key AND v_key <> '';

  ELSEIF p_action = 'SELECT_COUNTRY_CODES' THEN
    SELECT CAST(cc.Kod AS CHAR(3)) AS Kod, CAST(cc.Region AS CHAR(3)) AS Region,
           CAST(IFNULL(kr.NAZWA, cc.Region) AS CHAR(100)) AS Nazwa,
           CAST(CONCAT('+', cc.Kod, ' ', IFNULL(kr.NAZWA, cc.Region)) AS CHAR(110)) AS Opis
      FROM pim_country_codes cc LEFT JOIN Kraje kr ON kr.idn_kraju = cc.Region
     ORDER BY CAST(cc.Kod AS UNSIGNED);

  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'PIM_E_Tool: nieznana operacja.';
  END IF;
END
