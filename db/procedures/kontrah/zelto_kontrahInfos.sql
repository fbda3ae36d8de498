CREATE OR REPLACE PROCEDURE zelto_kontrahInfos(IN p_action VARCHAR(50), IN p1 VARCHAR(255), IN p2 VARCHAR(255),
                                               IN p3 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- Information kept on a counterparty:
  --   'UaktualnijOstatniKontakt' (p1 the counterparty's GUID): its last
  --     contact date (kontrah.ostkontakt) becomes the date of its latest
  --     order (not deleted, not after today) when that is later; it never
  --     moves back. The trade documents join here when their area has its
  --     dates. A GUID of no counterparty changes nothing.
  --   'PokazCzyMatPropagandowe' (p1 the counterparty's GUID): one row wydaj
  --     (1 when the counterparty is to be handed promotional material) and
  --     komunikat, the text told to the user then; wydaj 0 for any other.
BEGIN
  DECLARE v_last DATE;
  IF p_action = 'UaktualnijOstatniKontakt' THEN
    SELECT MAX(data) INTO v_last FROM zamowienia
     WHERE kontrGUID = p1 AND deleted = 0 AND data IS NOT NULL AND data <= DATE(_sys_now());
    IF v_last IS NOT NULL THEN
      UPDATE kontrah SET ostkontakt = v_last WHERE GUID = p1 AND (ostkontakt IS NULL OR ostkontakt < v_last);
    END IF;
  ELSEIF p_action = 'PokazCzyMatPropagandowe' THEN
    SELECT IF(IFNULL(MAX(mat_propagandowe), 0) <> 0, 1, 0) AS wydaj,
           IF(IFNULL(MAX(mat_propagandowe), 0) <> 0,
              CONCAT('Kontrahentowi "', MAX(nazwa), '" należy wydać materiały propagandowe.'), '') AS komunikat
      FROM kontrah WHERE GUID = p1 AND deleted = 0;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_kontrahInfos: nieznana operacja.';
  END IF;
END
