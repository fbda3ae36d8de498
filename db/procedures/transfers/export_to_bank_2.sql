CREATE OR REPLACE PROCEDURE export_to_bank_2(IN p_klucz VARCHAR(200), IN p_debug VARCHAR(20), IN p_grupuj VARCHAR(20),
                                             IN p_bank VARCHAR(20))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The server road of the transfer export, in three calls on one
  -- connection:
  --   'create.tab': the session's work tables made empty: t_base_rec (the
  --     transfer records the program writes, one per document) and t_export
  --     (the rows the server prepares, keyed by MD5 of the document's GUID);
  --   '<key>.prepare': t_export filled from t_base_rec with what the server
  --     stores: only documents the session's person sees, subject to
  --     settlement, with something left to pay (a payable, or a kind-37
  --     line) and not sent already; the amount at most what remains; the
  --     recipient's account as the program gave it (26 digits, "PL" taken
  --     off), its check made here too;
  --   '<key>.export': the Elixir-O lines of t_export (rows of one recipient
  --     account and counterparty summed with p_grupuj 'GRP', a split-payment
  --     row always alone) answered as one text, content, the lines joined by
  --     CR LF; each document is marked as sent from the account p_bank (its
  --     status 2, or 1 for less than remains) unless p_debug is 'DEBUG'.
  --     The rows are judged again against the stored documents: what the
  --     session changed in t_export meanwhile cannot raise an amount or
  --     bring in another document.
  -- Needs the right "Zelto_Przelewy" (level 1) and an active own account.
BEGIN
  -- The file's text is built in one character set.
  DECLARE v_konto, v_nazwa, v_ulica, v_kod, v_miasto VARCHAR(250) CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE v_nadawca VARCHAR(250) CHARACTER SET utf8mb4 DEFAULT '';
  DECLARE v_content LONGTEXT CHARACTER SET utf8mb4 DEFAULT NULL;
  DECLARE v_n INT DEFAULT 0;
  DECLARE v_txn INT DEFAULT (@@in_transaction = 0);
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF v_txn THEN
      ROLLBACK;
    END IF;
    DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
    RESIGNAL;
  END;
  IF _sys_session_person() IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak zalogowanej sesji programu na tym połączeniu.';
  END IF;
  IF _sys_right_level('Zelto_Przelewy') < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia: Zelto_Przelewy\rOperacja anulowana.';
  END IF;
  IF p_klucz = 'create.tab' THEN
    DROP TEMPORARY TABLE IF EXISTS t_base_rec;
    DROP TEMPORARY TABLE IF EXISTS t_export;
    CREATE TEMPORARY TABLE t_base_rec (
      lp INT NOT NULL AUTO_INCREMENT, GUID VARCHAR(38) NOT NULL, CzySP INT NOT NULL DEFAULT 0, DataPlatnosci VARCHAR(8) NOT NULL DEFAULT '',
      NrDokFin VARCHAR(250) NOT NULL DEFAULT '', NaszeKonto VARCHAR(100) NOT NULL DEFAULT '',
      SWIFT VARCHAR(100) NOT NULL DEFAULT '', NIP VARCHAR(30) NOT NULL DEFAULT '',
      KontrahNIP VARCHAR(30) NOT NULL DEFAULT '', podzialnip INT NOT NULL DEFAULT 0,
      kontrSymbol VARCHAR(38) NOT NULL DEFAULT '', kontrahnazwa VARCHAR(200) NOT NULL DEFAULT '',
      KontrahZipcode VARCHAR(10) NOT NULL DEFAULT '', kontrahNazwaMiasta VARCHAR(50) NOT NULL DEFAULT '',
      kontrahulica VARCHAR(250) NOT NULL DEFAULT '', KontrahBankNazwa VARCHAR(150) NOT NULL DEFAULT '',
      DefNrRachunku VARCHAR(150) NOT NULL DEFAULT '', KontrahBankKonto VARCHAR(150) NOT NULL DEFAULT '',
      KontrahNrKonta VARCHAR(150) NOT NULL DEFAULT '', SWIFTklienta VARCHAR(100) NOT NULL DEFAULT '',
      ISOKraju VARCHAR(5) NOT NULL DEFAULT '', ISOKrajBanku VARCHAR(5) NOT NULL DEFAULT '',
      WalutaStr VARCHAR(5) NOT NULL DEFAULT '', DomyslnaWartosc DECIMAL(19,4) NOT NULL DEFAULT 0,
      CPozostalo DECIMAL(19,4) NOT NULL DEFAULT 0, CRozliczone DECIMAL(19,4) NOT NULL DEFAULT 0,
      PRIMARY KEY (GUID), UNIQUE KEY (lp)
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    CREATE TEMPORARY TABLE t_export (
      lp INT NOT NULL DEFAULT 0, GUID VARCHAR(38) NOT NULL, DocGUID VARCHAR(38) NOT NULL DEFAULT '',
      DataPlatnDate DATE NULL, DataPlatnosci VARCHAR(8) NOT NULL DEFAULT '',
      Kwota DECIMAL(19,2) NOT NULL DEFAULT 0, vat DECIMAL(19,2) NOT NULL DEFAULT 0,
      details VARCHAR(250) NOT NULL DEFAULT '', NrRachBenef VARCHAR(50) NOT NULL DEFAULT '',
      CzySP INT NOT NULL DEFAULT 0, IDC VARCHAR(38) NOT NULL DEFAULT '', DaneBenef VARCHAR(250) NOT NULL DEFAULT '',
      kontrGUID VARCHAR(38) NOT NULL DEFAULT '', BenefUlica VARCHAR(250) NOT NULL DEFAULT '',
      BenefMiasto VARCHAR(100) NOT NULL DEFAULT '',
      PRIMARY KEY (GUID)
    ) ENGINE=MEMORY DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
    SELECT 1 AS Gotowe;
  ELSEIF p_klucz LIKE '%.export.data.prepare' OR p_klucz LIKE '%.export.data.export' THEN
    SELECT REPLACE(REPLACE(REPLACE(Konto, ' ', ''), '-', ''), 'PL', '') INTO v_konto
      FROM @AUTH@.banki WHERE Idn = p_bank AND nieaktywna = 0 LIMIT 1;
    IF v_konto = '' OR v_konto IS NULL OR v_konto NOT REGEXP '^[0-9]{26}$' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie określono banku, z którego mam dokonać przelewów (albo jego rachunek nie ma 26 cyfr).';
    END IF;
    IF p_klucz LIKE '%.prepare' THEN
      DELETE FROM t_export;
      INSERT INTO t_export (lp, GUID, DocGUID, DataPlatnDate, DataPlatnosci, Kwota, vat, details, NrRachBenef, CzySP, IDC,
                            DaneBenef, kontrGUID, BenefUlica, BenefMiasto)
        SELECT b.lp, MD5(o.GUID), o.GUID, GREATEST(IFNULL(STR_TO_DATE(b.DataPlatnosci, '%Y%m%d'), CURRENT_DATE), CURRENT_DATE),
               DATE_FORMAT(GREATEST(IFNULL(STR_TO_DATE(b.DataPlatnosci, '%Y%m%d'), CURRENT_DATE), CURRENT_DATE), '%Y%m%d'),
               ROUND(LEAST(ABS(b.CPozostalo), ABS(IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal))), 2),
               IF(o.CKwotaWal = 0, 0, ROUND(o.vat * LEAST(ABS(b.CPozostalo), ABS(IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal)))
                                          / o.CKwotaWal, 2)),
               LEFT(b.NrDokFin, 250), REPLACE(REPLACE(REPLACE(b.KontrahBankKonto, ' ', ''), '-', ''), 'PL', ''),
               IF(b.CzySP <> 0, 1, 0), REPLACE(REPLACE(k.nip, '-', ''), ' ', ''), LEFT(k.nazwa, 250), o.PlatnikGUID,
               k.ulica, TRIM(CONCAT(k.zipcode, ' ', k.NazwaMiasta))
          FROM t_base_rec b
          JOIN @AUTH@.opng o ON o.GUID = b.GUID
          JOIN @AUTH@.kontrah k ON k.GUID = o.PlatnikGUID
         WHERE o.deleted = 0 AND o.rozrachunek = 1 AND o.tymczasowa = 0 AND o.status_przelewu <> 2
           AND (IFNULL(o.ugrpGUID, '') = '' OR _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0)
           AND (IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal) <= -0.005
                OR (IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal) >= 0.005 AND o.rodzaj = 37))
           AND ABS(b.CPozostalo) >= 0.005
           AND REPLACE(REPLACE(REPLACE(b.KontrahBankKonto, ' ', ''), '-', ''), 'PL', '') REGEXP '^[0-9]{26}$'
           AND MOD(CAST(CONCAT(SUBSTRING(REPLACE(REPLACE(REPLACE(b.KontrahBankKonto, ' ', ''), '-', ''), 'PL', ''), 3),
                               '2521', SUBSTRING(REPLACE(REPLACE(REPLACE(b.KontrahBankKonto, ' ', ''), '-', ''), 'PL', ''), 1, 2))
                        AS DECIMAL(32,0)), 97) = 1;
      SELECT COUNT(*) AS Pozycji FROM t_export;
    ELSE
      -- The sender: the firm's name, street, postal code and town as the company data keep them.
      SELECT IFNULL(MAX(IF(IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND IdKey = 'Pelna_nazwa', ValueA, NULL)), ''),
             IFNULL(MAX(IF(IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND IdKey = 'Ulica', ValueA, NULL)), ''),
             IFNULL(MAX(IF(IdPath = 'Kelt\\SYSTEM\\SORVAN\\DaneFirmy' AND IdKey = 'Kod_poczt', ValueA, NULL)), ''),
             IFNULL(MAX(IF(IdPath = 'Kelt\\SYSTEM\\SORVAN\\Owner' AND IdKey = 'Miasto', ValueA, NULL)), '')
        INTO v_nazwa, v_ulica, v_kod, v_miasto
        FROM @AUTH@.IReg WHERE Rok = 0 AND IdPath IN ('Kelt\\SYSTEM\\SORVAN\\DaneFirmy', 'Kelt\\SYSTEM\\SORVAN\\Owner');
      SET v_nadawca = CONCAT(LEFT(REGEXP_REPLACE(v_nazwa, '[[:cntrl:]"|]', ' '), 35), '|',
                             LEFT(REGEXP_REPLACE(v_ulica, '[[:cntrl:]"|]', ' '), 35), '|',
                             LEFT(REGEXP_REPLACE(TRIM(CONCAT(v_kod, ' ', v_miasto)), '[[:cntrl:]"|]', ' '), 35), '|');
      IF v_txn THEN
        START TRANSACTION;
      END IF;
      -- The rows judged again against the stored documents, locked for the marking.
      DROP TEMPORARY TABLE IF EXISTS t_export_ok;
      CREATE TEMPORARY TABLE t_export_ok (
        DocGUID VARCHAR(38) NOT NULL, lp INT NOT NULL, DataPlatnosci VARCHAR(8) NOT NULL, Kwota DECIMAL(19,2) NOT NULL,
        vat DECIMAL(19,2) NOT NULL, details VARCHAR(250) NOT NULL, NrRachBenef VARCHAR(50) NOT NULL, CzySP INT NOT NULL,
        IDC VARCHAR(38) NOT NULL, DaneBenef VARCHAR(250) NOT NULL, kontrGUID VARCHAR(38) NOT NULL,
        BenefUlica VARCHAR(250) NOT NULL, BenefMiasto VARCHAR(100) NOT NULL, Pozostalo DECIMAL(19,4) NOT NULL,
        PRIMARY KEY (DocGUID)
      ) ENGINE=MEMORY DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
      SELECT COUNT(*) INTO v_n FROM @AUTH@.opng o JOIN t_export e ON o.GUID = e.DocGUID FOR UPDATE;
      INSERT IGNORE INTO t_export_ok
        SELECT o.GUID, e.lp, e.DataPlatnosci, e.Kwota, e.vat, e.details, e.NrRachBenef, IF(e.CzySP <> 0, 1, 0), e.IDC,
               e.DaneBenef, e.kontrGUID, e.BenefUlica, e.BenefMiasto,
               ABS(IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal))
          FROM t_export e
          JOIN @AUTH@.opng o ON o.GUID = e.DocGUID AND CONVERT(MD5(o.GUID) USING cp1250) COLLATE cp1250_polish_ci = e.GUID
         WHERE o.deleted = 0 AND o.rozrachunek = 1 AND o.tymczasowa = 0 AND o.status_przelewu <> 2
           AND (IFNULL(o.ugrpGUID, '') = '' OR _opng_rejestr_widzi(_sys_session_person(), o.ugrpGUID) <> 0)
           AND (IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal) <= -0.005
                OR (IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal) >= 0.005 AND o.rodzaj = 37))
           AND e.Kwota >= 0.005 AND e.Kwota <= ABS(IF((o.kurs_rozliczen = 0 AND o.rodzaj NOT IN (20, 21, 36, 37)) OR o.To_RK, 0, IF(o.CWN, o.CKwotaWal, -o.CKwotaWal) - o.CRozliczoneWal)) + 0.005
           AND e.NrRachBenef REGEXP '^[0-9]{26}$' AND e.DataPlatnosci REGEXP '^[0-9]{8}$'
           AND e.DataPlatnosci >= DATE_FORMAT(CURRENT_DATE, '%Y%m%d');
      SET SESSION group_concat_max_len = 1073741824;
      SELECT GROUP_CONCAT(CONCAT(l.head, SUBSTRING(l.title, 1, 35), '|', SUBSTRING(l.title, 36, 35), '|',
                                 SUBSTRING(l.title, 71, 35), '|', SUBSTRING(l.title, 106, 35), '","","","', l.klas, '",""')
                          ORDER BY l.n SEPARATOR '\r\n')
        INTO v_content
        FROM (SELECT MIN(x.lp) AS n,
                     CONCAT('110,', SUBSTRING_INDEX(GROUP_CONCAT(x.DataPlatnosci ORDER BY x.lp), ',', 1), ',',
                            ROUND(SUM(x.Kwota) * 100), ',', SUBSTRING(v_konto, 3, 8), ',0,"', v_konto, '","',
                            x.NrRachBenef, '","', v_nadawca, '","',
                            LEFT(REGEXP_REPLACE(MIN(x.DaneBenef), '[[:cntrl:]"|]', ' '), 35), '|',
                            LEFT(REGEXP_REPLACE(MIN(x.BenefUlica), '[[:cntrl:]"|]', ' '), 35), '|',
                            LEFT(REGEXP_REPLACE(MIN(x.BenefMiasto), '[[:cntrl:]"|]', ' '), 35), '|",0,',
                            SUBSTRING(x.NrRachBenef, 3, 8), ',"') AS head,
                     REGEXP_REPLACE(IF(MAX(x.CzySP) <> 0,
                                       CONCAT('/VAT/', REPLACE(REPLACE(FORMAT(MIN(x.vat), 2, 'en_US'), ',', ''), '.', ','),
                                              '/IDC/', MIN(x.IDC), '/INV/', MIN(x.details), '/TXT/', MIN(x.details)),
                                       GROUP_CONCAT(x.details ORDER BY x.lp SEPARATOR ', ')),
                                    '[[:cntrl:]"|]', ' ') AS title,
                     IF(MAX(x.CzySP) <> 0, '53', '51') AS klas
                FROM t_export_ok x
               GROUP BY x.NrRachBenef, x.kontrGUID, IF(p_grupuj = 'GRP' AND x.CzySP = 0, '', x.DocGUID)) l;
      IF IFNULL(p_debug, '') <> 'DEBUG' THEN
        INSERT IGNORE INTO @AUTH@._opng_mark_roads (connection_id, GUID)
          SELECT CONNECTION_ID(), DocGUID FROM t_export_ok;
        UPDATE @AUTH@.opng o JOIN t_export_ok x ON x.DocGUID = o.GUID
           SET o.wyslano_przelew = CAST(p_bank AS INT),
               o.status_przelewu = IF(x.Kwota < x.Pozostalo - 0.005, 1, 2);
        DELETE FROM @AUTH@._opng_mark_roads WHERE connection_id = CONNECTION_ID();
        INSERT INTO @AUTH@.`log` (miejsce, czynnosc, info, GUIDlink, table_link)
          SELECT 4000, 121, 'Wykonanie przelewu do banku', DocGUID, 'opng' FROM t_export_ok ORDER BY DocGUID;
      END IF;
      DROP TEMPORARY TABLE IF EXISTS t_export_ok;
      IF v_txn THEN
        COMMIT;
      END IF;
      SELECT IFNULL(v_content, '') AS content;
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nieznane polecenie eksportu przelewów.';
  END IF;
END
