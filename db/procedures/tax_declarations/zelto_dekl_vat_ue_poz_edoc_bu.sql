CREATE OR REPLACE TRIGGER zelto_dekl_vat_ue_poz_edoc_bu BEFORE UPDATE ON zelto_dekl_vat_ue_poz FOR EACH ROW
  -- The positions of a sent VAT-UE are its content (_e_doc_guard).
BEGIN
  CALL _e_doc_guard('', OLD.deklGUID, 0);
  CALL _e_doc_guard('', NEW.deklGUID, 0);
END
