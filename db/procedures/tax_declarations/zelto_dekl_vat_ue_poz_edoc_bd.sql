CREATE OR REPLACE TRIGGER zelto_dekl_vat_ue_poz_edoc_bd BEFORE DELETE ON zelto_dekl_vat_ue_poz FOR EACH ROW
  -- The positions of a sent VAT-UE are its content (_e_doc_guard).
BEGIN
  CALL _e_doc_guard('', OLD.deklGUID, 0);

END
