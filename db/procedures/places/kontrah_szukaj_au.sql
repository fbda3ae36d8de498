CREATE OR REPLACE TRIGGER kontrah_szukaj_au AFTER UPDATE ON kontrah FOR EACH ROW
  -- The search row follows the compared columns (a changed key moves it).
BEGIN
  IF NOT (OLD.GUID <=> NEW.GUID) THEN
    CALL _kontrah_szukaj_refresh(OLD.GUID);
  END IF;
  IF NOT (OLD.GUID <=> NEW.GUID AND OLD.symbol <=> NEW.symbol AND OLD.nazwa <=> NEW.nazwa
          AND OLD.NazwaMiasta <=> NEW.NazwaMiasta AND OLD.ulica <=> NEW.ulica AND OLD.nip <=> NEW.nip
          AND OLD.deleted <=> NEW.deleted AND OLD.ugrpGUID <=> NEW.ugrpGUID) THEN
    CALL _kontrah_szukaj_refresh(NEW.GUID);
  END IF;
END
