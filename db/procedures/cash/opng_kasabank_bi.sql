CREATE OR REPLACE TRIGGER opng_kasabank_bi BEFORE INSERT ON opng FOR EACH ROW
-- A new cash document (KP, KW, BO: kinds 20-22; the desk's own right to
-- take in or pay out needed), bank statement line (36,
-- 37, opening balances 38 and 63) or settlement document (RO) completed and
-- judged by the server, whatever road it takes: the dates follow the issue
-- date, the amount's sign the kind (money out negative, RO corrections
-- negative), the settlement amount the line's amount. A cash document
-- belongs to a report of its own desk that is open: without a report
-- number it joins the desk's current one (the desk's first report
-- is opened by kasabank_raport_otworz); its document number is the server's
-- (kasabank_numeruj), so a program account sends none. A bank line names
-- its statement and carries an amount. A line without a position takes
-- the next one of its report or statement.
BEGIN
  DECLARE v_symbol VARCHAR(38) DEFAULT NULL;
  DECLARE v_numer VARCHAR(50) DEFAULT NULL;
  DECLARE v_closed INT DEFAULT NULL;
  DECLARE v_program INT DEFAULT 0;
  -- What a station sends is completed; the owners' loads stand as given.
  IF NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63, 43, 44, 45, 48, 49, 55, 56, 88, 89) AND _sys_program_account() THEN
    CALL _kasabank_complete(NEW.rodzaj, NEW.datawystaw, NEW.datasprzed, NEW.datawplywu, NEW.dataplatnosci,
                            NEW.zaplacono, NEW.brutto);
  END IF;
  IF NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63) AND (NEW.zaplacono <> 0 OR _sys_program_account()) THEN
    -- The register's own amount, on the side the kind lies (money out and
    -- the debit opening balance on the debit side); a load by the owners
    -- without an amount keeps the settlement amount it brings.
    SET NEW.CKwotaWal = IF(NEW.rodzaj IN (21, 37, 63), -NEW.zaplacono, NEW.zaplacono),
        NEW.CKwota = ROUND(IF(NEW.rodzaj IN (21, 37, 63), -NEW.zaplacono, NEW.zaplacono) *
                           IF(IFNULL(NEW.kurs, 0) > 0, NEW.kurs, 1), 2);
  END IF;
  IF NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63) AND IFNULL(NEW.podpozycja, 0) <= 0 THEN
    SET NEW.podpozycja = 1;
  END IF;
  IF NEW.rodzaj IN (20, 21, 22) THEN
    SET v_program = _sys_program_account();
    SELECT MAX(symbol) INTO v_symbol FROM @AUTH@.kasy WHERE idn = NEW.nrkasy;
    IF v_symbol IS NULL AND v_program THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiej kasy.';
    END IF;
    -- The desk's own rights: KP by "kasy|<desk>|KP", KW by "kasy|<desk>|KW",
    -- an opening balance by either; none granted, none allowed.
    IF v_program AND NOT (
         (NEW.rodzaj IN (20, 22) AND _sys_right_level(CONCAT('kasy|', NEW.nrkasy, '|KP')) >= 1)
         OR (NEW.rodzaj IN (21, 22) AND _sys_right_level(CONCAT('kasy|', NEW.nrkasy, '|KW')) >= 1)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia: Do wybranej kasy\rOperacja anulowana.';
    END IF;
    IF TRIM(IFNULL(NEW.nrdokkas, '')) <> '' AND v_program THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer dokumentu kasowego nadaje serwer przy zapisie.';
    END IF;
    -- The desk is the numbering series of its documents.
    IF NEW.nrkasy > 0 THEN
      SET NEW.zmagazynu = NEW.nrkasy, NEW.domagazynu = NEW.nrkasy;
    END IF;
    IF TRIM(IFNULL(NEW.nrraportu, '')) = '' THEN
      -- The desk's current report, read with a shared lock that a closing
      -- of it waits for (kasabank_raport_otworz opens a desk's first one).
      SELECT nrraportu, zamkniety INTO v_numer, v_closed FROM @AUTH@._kasy_raporty
       WHERE nrkasy = NEW.nrkasy ORDER BY nr DESC LIMIT 1 LOCK IN SHARE MODE;
      IF v_numer IS NULL AND v_program THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kasa nie ma jeszcze otwartego raportu kasowego.';
      END IF;
      SET NEW.nrraportu = IFNULL(v_numer, NEW.nrraportu);
    ELSE
      SELECT zamkniety INTO v_closed FROM @AUTH@._kasy_raporty
       WHERE nrkasy = NEW.nrkasy AND nrraportu = NEW.nrraportu LOCK IN SHARE MODE;
      IF v_closed IS NULL AND v_program THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego raportu kasowego w tej kasie.';
      END IF;
    END IF;
    IF IFNULL(v_closed, 0) <> 0 AND v_program THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Raport kasowy jest zamknięty: nie można w nim zmieniać dokumentów.';
    END IF;
  END IF;
  IF NEW.rodzaj IN (36, 37) AND _sys_program_account() THEN
    IF NOT EXISTS (SELECT 1 FROM @AUTH@.banki WHERE Idn = NEW.nrkasy) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego rachunku bankowego.';
    END IF;
    IF TRIM(IFNULL(NEW.nrraportu, '')) = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pole "Numer Wyciągu" musi być wypełnione! ';
    END IF;
    IF IFNULL(NEW.zaplacono, 0) = 0 AND NEW.deleted = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pole "WN" lub "MA" wyciągu musi być różne od zera! ';
    END IF;
  END IF;
  IF NEW.rodzaj IN (20, 21, 36, 37) AND IFNULL(NEW.pozycjawyciagu, 0) <= 0 THEN
    -- The last line read down the report's index, so the shared locks fall
    -- on that report's lines only, never on headers other stations are
    -- saving (a sale holding its number series waits for nobody here).
    SET NEW.pozycjawyciagu = 1 + IFNULL((SELECT o.pozycjawyciagu FROM @AUTH@.opng o
                                           WHERE o.nrkasy = NEW.nrkasy AND o.nrraportu = NEW.nrraportu
                                             AND o.deleted = 0
                                             AND o.rodzaj IN (IF(NEW.rodzaj IN (20, 21), 20, 36),
                                                              IF(NEW.rodzaj IN (20, 21), 21, 37))
                                           ORDER BY o.nrkasy DESC, o.nrraportu DESC, o.pozycjawyciagu DESC LIMIT 1), 0);
  END IF;
END
