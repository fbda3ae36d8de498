CREATE OR REPLACE TRIGGER opng_e_bu BEFORE UPDATE ON opng_e FOR EACH ROW
-- Only the logon session that owns a document's edit copy writes its rows.
BEGIN
  IF NOT _ng_e_mine(OLD.GUID) OR (NEW.GUID <> OLD.GUID AND NOT _ng_e_mine(NEW.GUID)) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopia edycyjna dokumentu nie należy do tej sesji programu.';
  END IF;
  -- The header editor marks every post for validation; one mark is kept,
  -- however often it is added.
  IF INSTR(IFNULL(NEW.ExtFlags, ''), '<GUI><USE_VALIDATOR>') > 0 THEN
    SET NEW.ExtFlags = CONCAT(REPLACE(NEW.ExtFlags, '<GUI><USE_VALIDATOR>', ''), '<GUI><USE_VALIDATOR>');
  END IF;
END
