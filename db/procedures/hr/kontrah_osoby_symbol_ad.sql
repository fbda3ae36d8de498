CREATE OR REPLACE TRIGGER kontrah_osoby_symbol_ad AFTER DELETE ON kontrah FOR EACH ROW
  -- The persons of a deleted counterparty name none any more.
  CALL _osoby_kontr_symbol_refresh(OLD.GUID)
