CREATE OR REPLACE PROCEDURE _e_doc_set_document_id(IN p_guid VARCHAR(38), IN p_ref VARCHAR(100))
  MODIFIES SQL DATA SQL SECURITY DEFINER
  -- The declaration p_guid of whichever kind takes the reference number of
  -- its receipt (DocumentID; the declarations' guard lets it change).
  -- Internal: called by e_doc_tools (not granted).
BEGIN
  UPDATE @AUTH@.zelto_dekl_jpkv7 SET DocumentID = p_ref WHERE GUID = p_guid;
  UPDATE @AUTH@.zelto_dekl_vat7 SET DocumentID = p_ref WHERE GUID = p_guid;
  UPDATE @AUTH@.zelto_dekl_vat_ue SET DocumentID = p_ref WHERE GUID = p_guid;
  UPDATE @AUTH@.zelto_dekl_vat27 SET DocumentID = p_ref WHERE GUID = p_guid;
  UPDATE @AUTH@.zelto_dekl_cit SET DocumentID = p_ref WHERE GUID = p_guid;
  UPDATE @AUTH@.zelto_dekl_cit_st SET DocumentID = p_ref WHERE GUID = p_guid;
END
