CREATE OR REPLACE TRIGGER kontrah_osoby_symbol_au AFTER UPDATE ON kontrah FOR EACH ROW
  -- The persons of a counterparty whose symbol or GUID changed take the
  -- symbol anew, from the rows as they stand: a row an UPDATE IGNORE
  -- skipped gives its persons the symbol they had, and the persons of a
  -- GUID it would have taken keep that counterparty's. Any other change
  -- leaves at the column test.
  IF NOT (BINARY OLD.symbol <=> BINARY NEW.symbol AND BINARY OLD.GUID <=> BINARY NEW.GUID) THEN
    CALL _osoby_kontr_symbol_refresh(OLD.GUID);
    IF NOT (OLD.GUID <=> NEW.GUID) THEN
      CALL _osoby_kontr_symbol_refresh(NEW.GUID);
    END IF;
  END IF
