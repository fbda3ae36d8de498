CREATE OR REPLACE PROCEDURE zelto_ng_tools(IN p_action VARCHAR(50), IN p_guid VARCHAR(38), IN p3 VARCHAR(255),
                                           IN p4 VARCHAR(255), IN p5 VARCHAR(255), IN p6 VARCHAR(255),
                                           IN p7 VARCHAR(255))
  MODIFIES SQL DATA SQL SECURITY INVOKER
  -- After the counterparty of a header (GUID p_guid) changed:
  --   'OPNG.after.apply' a document: a header without a payer is paid by
  --       its counterparty (platnikGUID, which the limits sum by), the
  --       payer's NIP (platniknip) is read from the payer's card, and the
  --       stored positions take the header's counterparty;
  --   'ZMNG.after.apply' an order: its figures from its current lines and
  --       its lines' stock booked (_zmng_after_apply).
  -- A missing or empty GUID changes nothing.
BEGIN
  IF p_action = 'OPNG.after.apply' THEN
    IF p_guid IS NOT NULL AND p_guid <> '' THEN
      -- Each write only where it changes a value (compared byte for byte,
      -- as the write stores them): a statement on opng or oppo opens every
      -- table their triggers read, which costs a small save more than the
      -- look-up that finds nothing to change.
      IF EXISTS (SELECT 1 FROM opng N LEFT JOIN kontrah K ON K.GUID = IF(N.platnikGUID = '', N.kontrGUID, N.platnikGUID)
                  WHERE N.GUID = p_guid AND N.kontrGUID <> ''
                    AND (N.platnikGUID = '' OR NOT (BINARY N.platniknip <=> BINARY IFNULL(K.nip, N.platniknip)))) THEN
        UPDATE opng N LEFT JOIN kontrah K ON K.GUID = IF(N.platnikGUID = '', N.kontrGUID, N.platnikGUID)
           SET N.platnikGUID = IF(N.platnikGUID = '', N.kontrGUID, N.platnikGUID),
               N.platniknip = IFNULL(K.nip, N.platniknip)
         WHERE N.GUID = p_guid AND N.kontrGUID <> '';
      END IF;
      IF EXISTS (SELECT 1 FROM oppo P JOIN opng N ON N.GUID = p_guid
                  WHERE P.GUIDNg = p_guid AND NOT (BINARY P.kontrGUID <=> BINARY N.kontrGUID)) THEN
        UPDATE oppo P JOIN opng N ON N.GUID = p_guid SET P.kontrGUID = N.kontrGUID WHERE P.GUIDNg = p_guid;
      END IF;
    END IF;
  ELSEIF p_action = 'ZMNG.after.apply' THEN
    IF p_guid IS NOT NULL AND p_guid <> '' THEN
      CALL _zmng_after_apply(p_guid);
    END IF;
  ELSE
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'zelto_ng_tools: nieznana operacja.';
  END IF;
END
