CREATE OR REPLACE TRIGGER zelto_dekl_vat27_poz_edoc_bu BEFORE UPDATE ON zelto_dekl_vat27_poz FOR EACH ROW
  -- The rows of a sent VAT-27 are its content (_e_doc_guard).
BEGIN
  CALL _e_doc_guard('', OLD.deklGUID, 0);
  CALL _e_doc_guard('', NEW.deklGUID, 0);
END
