// The typed values of MSXML's data types, for the pages made for Internet
// Explorer alone (face.js), in the documents of msxml.js: nodeTypedValue
// and dataType of an element whose type is named on it (dt:dt), or of an
// element or attribute whose type the XDR schema of its x-schema:
// namespace declares (attributes had theirs from a schema alone).
(function () {
    'use strict';
    const members = window[Symbol.for('courseware.members')];
    const msxml = window[Symbol.for('courseware.msxml')];
    if (!members || !msxml)
        return;
    const DATATYPES = 'urn:schemas-microsoft-com:datatypes';
    const schemas = new Map();

    // The types that an XDR schema declares: elements by their name,
    // attributes by their element's name and theirs ("item@no"), or by
    // theirs alone where declared for the whole schema ("@no"). A schema
    // that cannot be read declares none.
    function typesIn(address) {
        if (schemas.has(address))
            return schemas.get(address);
        const types = new Map();
        schemas.set(address, types);
        const schema = msxml.document(false);
        schema.async = false;
        schema.load(address);
        for (const declared of schema.querySelectorAll('ElementType, AttributeType')) {
            const inner = declared.querySelector(':scope > datatype');
            const type = declared.getAttributeNS(DATATYPES, 'type') || (inner && inner.getAttributeNS(DATATYPES, 'type'));
            if (!type)
                continue;
            const name = declared.getAttribute('name');
            const owner = declared.parentNode.localName === 'ElementType' ? declared.parentNode.getAttribute('name') : '';
            types.set(declared.localName === 'ElementType' ? name : owner + '@' + name, type);
        }
        return types;
    }

    function declaredType(element, keys) {
        const schema = msxml.schemaOf(element);
        if (!schema)
            return null;
        const types = typesIn(schema);
        const key = keys.find(function (name) { return types.has(name); });
        return key ? types.get(key) : null;
    }

    function dataTypeOf(node) {
        if (node.nodeType === Node.ELEMENT_NODE)
            return node.getAttributeNS(DATATYPES, 'dt') || declaredType(node, [node.localName]);
        const element = node.nodeType === Node.ATTRIBUTE_NODE ? node.ownerElement : null;
        return element ? declaredType(element, [element.localName + '@' + node.localName, '@' + node.localName]) : null;
    }

    // A date of the data types: a date, a time of day (on the day that
    // MSXML's dates counted from), or both, with a zone where one is given.
    function dateOf(text) {
        const part = /^(?:(\d{4})-(\d\d)-(\d\d))?T?(?:(\d\d):(\d\d)(?::(\d\d)(?:\.(\d{1,3})\d*)?)?)?(Z|[+-]\d\d:?\d\d)?$/.exec(text);
        if (!part || (!part[1] && !part[4]))
            return null;
        const fields = [part[1] ? +part[1] : 1899, part[1] ? part[2] - 1 : 11, part[1] ? +part[3] : 30,
                        +(part[4] || 0), +(part[5] || 0), +(part[6] || 0), +((part[7] || '0') + '00').slice(0, 3)];
        if (!part[8])
            return new Date(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]);
        const zone = part[8] === 'Z' ? 0 : (part[8][0] === '-' ? -1 : 1) * (part[8].slice(1, 3) * 60 + +part[8].slice(-2));
        return new Date(Date.UTC.apply(null, fields) - zone * 60000);
    }

    // What nodeTypedValue gave of a text of each data type, as JScript saw
    // it: a number for the numeric types (a "number" alone stayed text, as
    // MSXML documented it), true or false, the bytes of a binary type as
    // an array of VBArray, and nothing for no text. The dates came as a
    // VT_DATE, which JScript had as a value of its own that pages turned
    // into a Date with new Date(value), compared and subtracted: a Date
    // does all of that. A text that is not of its type stays text.
    function typedValue(type, text) {
        if (text === '')
            return null;
        const trimmed = text.trim();
        if (/^(int|i[1248]|ui[1248]|r[48]|float|fixed\.14\.4)$/.test(type))
            return trimmed !== '' && !isNaN(trimmed) ? Number(trimmed) : text;
        if (type === 'boolean')
            return /^(1|true)$/i.test(trimmed) ? true : /^(0|false)$/i.test(trimmed) ? false : text;
        if (/^(date|dateTime|dateTime\.tz|time|time\.tz)$/.test(type))
            return dateOf(trimmed) || text;
        if (type === 'bin.hex' && /^([0-9a-f]{2})*$/i.test(trimmed))
            return new VBArray((trimmed.match(/../g) || []).map(function (pair) { return parseInt(pair, 16); }));
        if (type === 'bin.base64') {
            try {
                return new VBArray(Array.from(atob(trimmed.replace(/\s/g, '')), function (c) { return c.charCodeAt(0); }));
            } catch (error) {
                return text;
            }
        }
        return text;
    }

    members.accessor(Node.prototype, 'dataType', function () {
        return dataTypeOf(this);
    }, function (value) {
        if (this.nodeType === Node.ELEMENT_NODE)
            this.setAttributeNS(DATATYPES, 'dt:dt', String(value));
    });
    members.accessor(Node.prototype, 'nodeTypedValue', function () {
        const type = dataTypeOf(this);
        return type ? typedValue(type, this.textContent) : this.text;
    }, function (value) {
        this.textContent = typeof value === 'boolean' ? (value ? '1' : '0') : value;
    });
})();
