CREATE OR REPLACE TRIGGER opng_kasabank_bu BEFORE UPDATE ON opng FOR EACH ROW
-- A changed cash document, bank line or settlement document completed as a
-- new one (opng_kasabank_bi) and judged: what a document of a closed cash
-- report says (its amount, date, report, desk, kind, counterparty,
-- accounts, texts, deleted and draft marks) no program account changes,
-- nor moves a document into a closed report; the settlement figures and
-- the marks stay free (the pairing and the closing write them). A cash
-- document's number is given only by kasabank_numeruj and never changes
-- after. A bank line keeps its statement number and an amount unless it is
-- deleted. A line keeps its payer while pairs of another payer settle it:
-- its settlement is taken back first (the controller does so in the save
-- that changes the payer), then the payer may change.
BEGIN
  DECLARE v_closed INT DEFAULT NULL;
  -- What a station sends is completed; the owners' loads stand as given.
  IF NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63, 43, 44, 45, 48, 49, 55, 56, 88, 89) AND _sys_program_account() THEN
    CALL _kasabank_complete(NEW.rodzaj, NEW.datawystaw, NEW.datasprzed, NEW.datawplywu, NEW.dataplatnosci,
                            NEW.zaplacono, NEW.brutto);
  END IF;
  -- The settlement amount follows the line's amount; a program account
  -- never writes one of its own.
  IF NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63)
     AND NOT (NEW.zaplacono <=> OLD.zaplacono AND NEW.kurs <=> OLD.kurs AND NEW.rodzaj <=> OLD.rodzaj
              AND (NOT _sys_program_account() OR (NEW.CKwota <=> OLD.CKwota AND NEW.CKwotaWal <=> OLD.CKwotaWal))) THEN
    SET NEW.CKwotaWal = IF(NEW.rodzaj IN (21, 37, 63), -NEW.zaplacono, NEW.zaplacono),
        NEW.CKwota = ROUND(IF(NEW.rodzaj IN (21, 37, 63), -NEW.zaplacono, NEW.zaplacono) *
                           IF(IFNULL(NEW.kurs, 0) > 0, NEW.kurs, 1), 2);
  END IF;
  IF NEW.rodzaj IN (20, 21, 22) AND NEW.nrkasy > 0 THEN
    -- The desk is the numbering series of its documents.
    SET NEW.zmagazynu = NEW.nrkasy, NEW.domagazynu = NEW.nrkasy;
  END IF;
  IF _sys_program_account() AND (OLD.rodzaj IN (20, 21, 22) OR NEW.rodzaj IN (20, 21, 22)) THEN
    IF NOT (BINARY NEW.nrdokkas <=> BINARY OLD.nrdokkas)
       AND (TRIM(OLD.nrdokkas) NOT IN ('', 'LOCKED')
            OR NOT EXISTS (SELECT 1 FROM @AUTH@._kasabank_number_note
                            WHERE connection_id = CONNECTION_ID() AND idn = OLD.idn)) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Numer dokumentu kasowego nadaje serwer i nie można go zmienić.';
    END IF;
    IF NOT (NEW.zaplacono <=> OLD.zaplacono AND NEW.datawystaw <=> OLD.datawystaw AND NEW.nrraportu <=> OLD.nrraportu
            AND NEW.nrkasy <=> OLD.nrkasy AND NEW.rodzaj <=> OLD.rodzaj AND NEW.kontrGUID <=> OLD.kontrGUID
            AND NEW.platnikGUID <=> OLD.platnikGUID AND NEW.KontrNazwa <=> OLD.KontrNazwa AND NEW.kurs <=> OLD.kurs
            AND NEW.kontofk <=> OLD.kontofk AND NEW.kontofk2 <=> OLD.kontofk2 AND NEW.opis <=> OLD.opis
            AND NEW.uwagi <=> OLD.uwagi AND NEW.deleted <=> OLD.deleted AND NEW.tymczasowa <=> OLD.tymczasowa
            AND NEW.rozrachunek <=> OLD.rozrachunek AND NEW.nrdokkas <=> OLD.nrdokkas) THEN
      -- The desk's right to the kind, as for a new document.
      IF NEW.rodzaj IN (20, 21, 22) AND NOT (
           (NEW.rodzaj IN (20, 22) AND _sys_right_level(CONCAT('kasy|', NEW.nrkasy, '|KP')) >= 1)
           OR (NEW.rodzaj IN (21, 22) AND _sys_right_level(CONCAT('kasy|', NEW.nrkasy, '|KW')) >= 1)) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Brak uprawnienia: Do wybranej kasy\rOperacja anulowana.';
      END IF;
      -- The report it stands in and the one it would stand in.
      SELECT MAX(zamkniety) INTO v_closed FROM @AUTH@._kasy_raporty
       WHERE (nrkasy = OLD.nrkasy AND nrraportu = OLD.nrraportu AND OLD.rodzaj IN (20, 21, 22))
          OR (nrkasy = NEW.nrkasy AND nrraportu = NEW.nrraportu AND NEW.rodzaj IN (20, 21, 22))
       LOCK IN SHARE MODE;
      IF IFNULL(v_closed, 0) <> 0 OR OLD.status = 3 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Raport kasowy jest zamknięty: nie można w nim zmieniać dokumentów.';
      END IF;
      IF NEW.rodzaj IN (20, 21, 22) AND NOT (NEW.nrraportu <=> OLD.nrraportu AND NEW.nrkasy <=> OLD.nrkasy)
         AND NOT EXISTS (SELECT 1 FROM @AUTH@._kasy_raporty WHERE nrkasy = NEW.nrkasy AND nrraportu = NEW.nrraportu) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Nie ma takiego raportu kasowego w tej kasie.';
      END IF;
    END IF;
  END IF;
  IF _sys_program_account() AND (OLD.rodzaj IN (20, 21, 22, 36, 37, 38, 63) OR NEW.rodzaj IN (20, 21, 22, 36, 37, 38, 63))
     AND NOT (NEW.platnikGUID <=> OLD.platnikGUID)
     AND EXISTS (SELECT 1 FROM @AUTH@.rozrach WHERE idnoper = OLD.GUID AND NOT (platnikGUID <=> NEW.platnikGUID)) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Dokument jest rozliczony z dokumentami innego płatnika: usuń najpierw jego rozliczenie, potem zmień płatnika.';
  END IF;
  IF NEW.rodzaj IN (36, 37) AND _sys_program_account() THEN
    IF TRIM(IFNULL(NEW.nrraportu, '')) = '' THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pole "Numer Wyciągu" musi być wypełnione! ';
    END IF;
    IF IFNULL(NEW.zaplacono, 0) = 0 AND NEW.deleted = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Pole "WN" lub "MA" wyciągu musi być różne od zera! ';
    END IF;
  END IF;
END
